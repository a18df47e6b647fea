/*
 * Turns paths into small icons and keeps them in the order they were added, so an index handed out
 * stays good as the list grows. AddIcon asks the theme first, falls back to a generic icon, and
 * draws the link arrow last, over whichever was found.
 */
#include "app/qticonimagelist.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon ThemeIcon(const QFileInfo& file) {
    static const QMimeDatabase mimeTypes;
    // isDir() follows links, so isSymLink() keeps a link to a folder out of this branch.
    // MatchExtension goes by the name, without reading the file's content.
    const QMimeType type = file.isDir() && !file.isSymLink()
                               ? mimeTypes.mimeTypeForName(QStringLiteral("inode/directory"))
                               : mimeTypes.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    return icon;
}

QIcon GenericIcon(const QFileInfo& file) {
    const QIcon provided = QFileIconProvider().icon(file);
    if (!provided.isNull()) {
        return provided;
    }
    return QApplication::style()->standardIcon(file.isDir() ? QStyle::SP_DirIcon
                                                            : QStyle::SP_FileIcon);
}

// The icon with a small curved arrow in a white box in its bottom-left corner.
QIcon WithLinkOverlay(const QIcon& icon) {
    const int size = TQtIconImageList::IconSize;
    QPixmap pixmap = icon.pixmap(size, size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 the box runs from (0.5, 7.5) to (8.5, 15.5); the half pixels keep its one-pixel
    // outline sharp under antialiasing.
    const QRectF box(0.5, size / 2.0 - 0.5, size / 2.0, size / 2.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    QPainterPath arrow;
    arrow.moveTo(box.left() + 2, box.bottom() - 1.5);
    // At size 16 the curve rises from (2.5, 14) and bends right to (6.5, 10), where the two lines
    // below form the head.
    arrow.quadTo(box.left() + 2, box.top() + 2.5, box.right() - 2, box.top() + 2.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 160), 1.2));
    painter.drawPath(arrow);
    painter.drawLine(QPointF(box.right() - 2, box.top() + 2.5),
                     QPointF(box.right() - 4, box.top() + 1));
    painter.drawLine(QPointF(box.right() - 2, box.top() + 2.5),
                     QPointF(box.right() - 4, box.top() + 4));
    return QIcon(pixmap);
}

} // namespace

void TQtIconImageList::AddIcon(const std::string& path, bool linkOverlay) {
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(path)));
    QIcon icon = ThemeIcon(file);
    if (icon.isNull()) {
        icon = GenericIcon(file);
    }
    FIcons.push_back(linkOverlay ? WithLinkOverlay(icon) : icon);
}

QIcon TQtIconImageList::Icon(int index) const {
    // Checked while still signed, as the cast would turn -1 into a huge index.
    if (index < 0 || index >= Count()) {
        return {};
    }
    return FIcons[static_cast<std::size_t>(index)];
}
