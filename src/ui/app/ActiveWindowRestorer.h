// Gives the keyboard back to the window that had it once a modal dialog has closed.
//
// A window manager does that by itself. On a display without one (a kiosk workstation, a bare X
// server) nothing does: the dialog goes, no window is active, and the window's own keys (Delete,
// the history and file keys) stop answering until the operator clicks into it.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

class ActiveWindowRestorer {
public:
    ActiveWindowRestorer() : window_(QApplication::activeWindow()) {}
    ~ActiveWindowRestorer() {
        if (window_ && window_->isVisible() && QApplication::activeWindow() != window_) window_->activateWindow();
    }
    ActiveWindowRestorer(const ActiveWindowRestorer&) = delete;
    ActiveWindowRestorer& operator=(const ActiveWindowRestorer&) = delete;

private:
    QPointer<QWidget> window_;
};
