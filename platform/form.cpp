#include "platform/form.h"

#include "platform/application.h"

#include <QCloseEvent>
#include <QIcon>
#include <QWindow>

namespace {

// The frame assumed until, or unless, the window system reports the real one.
constexpr QMargins ClassicFrame(4, 23, 4, 4);

} // namespace

TForm::TForm(const QString &caption, const QRect &outerBounds, TColor color, Xpm icon)
    : outerBounds_(outerBounds) {
    setWindowTitle(caption);
    setWindowIcon(QIcon(QPixmap(icon)));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color.ToQColor());
    setPalette(palette);
    setAutoFillBackground(true);
    ApplyFont(this, TFont());
    move(outerBounds.topLeft());
    resize(outerBounds.size().shrunkBy(ClassicFrame));
    Application->AddForm(this);
}

TForm::~TForm() {
    Application->RemoveForm(this);
}

void TForm::Activate() {
    if (OnActivate)
        OnActivate();
}

void TForm::setVisible(bool visible) {
    if (visible == isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    if (visible)
        FocusFirstTabStop();
    QWidget::setVisible(visible);
    if (visible)
        Application->FormShown(this);
    else
        Application->FormHidden(this);
}

bool TForm::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        FitOuterSize();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The window manager's frame is known only once it has framed the window; from then on the
// client is sized so that the frame's outer rectangle is the designed one.
void TForm::FitOuterSize() {
    if (fitted_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    fitted_ = true;
    resize(outerBounds_.size().shrunkBy(frame));
}

void TForm::closeEvent(QCloseEvent *event) {
    if (Application->MainForm() == this) {
        event->accept();
        Application->Terminate();
    } else if (event->spontaneous()) {
        event->ignore();
        hide();
    } else {
        event->accept();
    }
}

void TForm::FocusFirstTabStop() {
    for (QWidget *widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
