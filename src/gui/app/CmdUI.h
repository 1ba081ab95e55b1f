#pragma once

// The state of one command as its update handler leaves it, applied to every menu item, toolbar button and
// side-bar button of that command.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_id(id) {}
    int GetID() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(bool on = true) { m_checked = on; }
    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }

private:
    int m_id;
    bool m_enabled = true;
    bool m_checked = false;
};
