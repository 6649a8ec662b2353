#pragma once
// The record windows open in the program, known without walking every top-level widget: each
// record window joins when it is made and leaves when it goes. A saved record is announced here,
// so any window showing it (a vendor showing its contacts) can take it in.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace ui {

class DocumentWindows : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void track(QWidget* window);
    // The open windows, oldest first.
    std::vector<QWidget*> windows() const;
    // True while a window of this kind (its class, such as "gl::TfrmJV") is open.
    bool isOpen(const char* className) const;

    void announceSaved(QWidget* window, qint64 key) { emit saved(window, key); }

signals:
    void saved(QWidget* window, qint64 key);

private:
    std::vector<QPointer<QWidget>> m_windows;
};

} // namespace ui
