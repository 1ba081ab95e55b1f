#pragma once

#include <QDialog>

// "A propos de Molvaria".
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
