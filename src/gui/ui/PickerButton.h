#pragma once

#include <QPushButton>

// The drop-down button that the colour, line and arrow pickers share: a sunken face left of a drop-down
// arrow, a pop-up opened below it on a click, and the notifications to the parent in the common order
// (opened; closed before confirmed or cancelled; changed after a confirmation that changed the value).
class CPickerButton : public QPushButton {
    Q_OBJECT
public:
    struct Messages {
        int change;
        int opened;
        int closed;
        int confirmed;
        int cancelled;
    };

    CPickerButton(const Messages& messages, QWidget* parent = nullptr);

    void SetControlId(int id) { m_controlId = id; }
    int GetControlId() const { return m_controlId; }
    const Messages& GetMessages() const { return m_messages; }

    // From the pop-up.
    void OnPopupChange(quint32 value);
    void OnPopupConfirm(quint32 value);
    void OnPopupCancel(quint32 value);

    QRect ArrowRect() const;
    // Where the face is drawn: left of the arrow, inside the sunken edge.
    QRect FaceRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool m_bActive = false;
    bool m_bTrackSelection = false;

signals:
    // Word parameter the value, long parameter the control id, as the parent window receives them.
    void PickerNotify(int message, quint32 value, int controlId);

protected:
    virtual quint32 PickerValue() const = 0;
    virtual void SetPickerValue(quint32 value) = 0;
    // Creates the pop-up with its top-left at the given screen point.
    virtual void OpenPopup(QPoint screenPoint) = 0;
    virtual void DrawFace(QPainter& painter, const QRect& face) = 0;

    void paintEvent(QPaintEvent* event) override;

private:
    void OnClicked();

    Messages m_messages;
    int m_controlId = 0;
    quint32 m_valueAtOpening = 0;
};
