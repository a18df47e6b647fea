/*
 * Adapts a cell's painting and an open editor's arrow keys, leaving the rest to
 * QStyledItemDelegate.
 */
#include "app/previewitemdelegate.h"

#include <QBrush>
#include <QKeyEvent>
#include <QWidget>

void TPreviewItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    // The base goes first, as it fills in the palette whose highlight is replaced below.
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid()) {
        option->palette.setBrush(QPalette::Highlight, foreground.value<QBrush>());
    }
}

bool TPreviewItemDelegate::eventFilter(QObject* editor, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(editor);
    if (widget != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // An arrow with a modifier held, such as Shift, falls through to the base.
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            // Commit before closing: the view may discard the editor once closeEditor is emitted.
            emit commitData(widget);
            emit closeEditor(widget, key->key() == Qt::Key_Down ? EditNextItem : EditPreviousItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
