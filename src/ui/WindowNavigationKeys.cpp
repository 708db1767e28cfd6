/*
 * Filters the window's events and turns back and reload input into goBack() and reloadScreen().
 * Both first ask topPopup() which open popup holds the keyboard: goBack() lets it close or refuse,
 * reloadScreen() gives up. Matched keys and the mouse's back button are consumed even when they
 * lead to nothing; other input passes on. Popup and text types are recognised by class name and
 * read through properties, so their headers are not needed.
 */
#include "WindowNavigationKeys.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>

namespace {

// Popup.CloseOnEscape of Qt Quick Controls (its header is not public).
constexpr int kCloseOnEscape = 0x10;

// Gives 0, no flag set, when the popup has no such property or its value neither converts nor has
// the size of an int.
int closePolicyOf(const QObject *popup)
{
    const QVariant value = popup->property("closePolicy");
    bool ok = false;
    const int policy = value.toInt(&ok);
    // A flags value that does not convert still holds a plain int.
    return ok ? policy
              : (value.metaType().sizeOf() == int(sizeof(int)) ? *static_cast<const int *>(value.constData()) : 0);
}

bool isBackKey(const QKeyEvent *key)
{
    // The keypad flag is dropped so that Alt with the keypad's Left counts too. Shift+Esc does not
    // match, while the Back key matches with any modifiers.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
        || (key->key() == Qt::Key_Left && modifiers == Qt::AltModifier) || key->key() == Qt::Key_Back;
}

bool isReloadKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F5 && modifiers == Qt::NoModifier)
        || (key->key() == Qt::Key_R && modifiers == Qt::ControlModifier) || key->key() == Qt::Key_Refresh;
}

bool isTypingField(const QQuickItem *item)
{
    if (!item)
        return false;
    if (item->inherits("QQuickTextInput"))
        return true;
    // A read-only text (a chat answer the user selected in) is not typed in: back goes on.
    return item->inherits("QQuickTextEdit") && !item->property("readOnly").toBool();
}

} // namespace

WindowNavigationKeys::WindowNavigationKeys(QObject *parent)
    : QObject(parent)
{ }

WindowNavigationKeys::~WindowNavigationKeys()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void WindowNavigationKeys::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

void WindowNavigationKeys::setCurrentScreen(QQuickItem *screen)
{
    if (m_currentScreen == screen)
        return;
    m_currentScreen = screen;
    emit currentScreenChanged();
}

bool WindowNavigationKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isBackKey(key)) {
            // Holding the key down must not run through the whole stack.
            if (!key->isAutoRepeat())
                goBack(key->key() == Qt::Key_Escape);
            return true;
        }
        if (isReloadKey(key)) {
            if (!key->isAutoRepeat())
                reloadScreen();
            return true;
        }
        return false;
    }
    // Only the press goes back; the double-click event is swallowed so that it does not add a step
    // of its own.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
            if (event->type() == QEvent::MouseButtonPress)
                goBack();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // The release is consumed like its press, so no item gets half a click.
        return static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
    default:
        return false;
    }
}

void WindowNavigationKeys::goBack(bool leaveFieldFirst)
{
    if (QObject *popup = topPopup()) {
        if (closePolicyOf(popup) & kCloseOnEscape) {
            // A dialog closed this way is declined, as Qt does for its own Esc.
            const bool isDialog = popup->inherits("QQuickDialog");
            QMetaObject::invokeMethod(popup, isDialog ? "reject" : "close");
        }
        return;
    }
    if (leaveFieldFirst && m_window) {
        QQuickItem *focused = m_window->activeFocusItem();
        if (isTypingField(focused)) {
            // This Esc is used up here; the next one, with the field no longer focused, can go on
            // to backRequested().
            focused->setFocus(false);
            return;
        }
    }
    emit backRequested();
}

void WindowNavigationKeys::reloadScreen()
{
    if (!m_currentScreen || topPopup())
        return;
    // indexOfMethod() compares the exact signature and gives -1 when it is absent, so a reload
    // that takes parameters does not count and reloaded() is not emitted.
    if (m_currentScreen->metaObject()->indexOfMethod("reload()") < 0)
        return;
    QMetaObject::invokeMethod(m_currentScreen, "reload");
    emit reloaded();
}

QObject *WindowNavigationKeys::topPopup() const
{
    if (!m_window)
        return nullptr;
    QObject *top = nullptr;
    qreal topZ = 0;
    int topIndex = -1;
    const QList<QObject *> objects = m_window->findChildren<QObject *>();
    for (QObject *object : objects) {
        if (!object->inherits("QQuickPopup") || object->inherits("QQuickToolTip")
            || !object->property("visible").toBool())
            continue;
        if (!object->property("modal").toBool() && !(closePolicyOf(object) & kCloseOnEscape))
            continue; // a snackbar and the like: the keys pass by
        // Popups stack by z, then by the order in which they were opened (the item order).
        const auto *content = object->property("contentItem").value<QQuickItem *>();
        // The content item sits inside the popup's own item, whose place among the overlay's
        // children gives the order. Without a content item or an overlay the index falls back to
        // 0.
        const QQuickItem *popupItem = content ? content->parentItem() : nullptr;
        const QQuickItem *overlay = popupItem ? popupItem->parentItem() : nullptr;
        const int index = overlay ? int(overlay->childItems().indexOf(const_cast<QQuickItem *>(popupItem))) : 0;
        const qreal z = object->property("z").toReal();
        // Among popups at z 0, child index 3 beats index 1, and a popup at z 1 beats both whatever
        // its index. The `!top` test lets the first candidate in even when its z is negative.
        if (!top || z > topZ || (z == topZ && index > topIndex)) {
            top = object;
            topZ = z;
            topIndex = index;
        }
    }
    return top;
}
