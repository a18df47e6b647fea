/*
 * Finds the icon of a list entry and remembers it. Icon decides by the entry's kind; a file goes
 * on to FileIcon, which cuts the extension from the name and asks the MIME database and the icon
 * theme only when the cache has no icon for it. The const methods fill the caches without a lock
 * and draw on pixmaps, so they belong on the GUI thread.
 */
#include "app/entryicons.h"

#include "base/asciicase.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <cstdint>

namespace {

constexpr std::string_view ShortcutExtension = ".lnk";

// The extension of a file's name: from the last "." on, dot included; "" without a dot.
std::string_view Extension(std::string_view name) {
    // "a.tar.gz" gives ".gz", ".profile" gives the whole name and "name." gives ".". The result is
    // a view into the name and lives no longer than it.
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// The theme's icon for the type, or a null icon where the theme has none.
QIcon ThemeIcon(const QMimeType& type) {
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    return icon;
}

QIcon GenericIcon(QAbstractFileIconProvider::IconType kind) {
    // The provider can come back without an icon; the style's standard icon is then the last
    // resort.
    const QIcon provided = QFileIconProvider().icon(kind);
    if (!provided.isNull()) {
        return provided;
    }
    return QApplication::style()->standardIcon(
        kind == QAbstractFileIconProvider::Folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

const QMimeDatabase& MimeTypes() {
    static const QMimeDatabase mimeTypes;
    return mimeTypes;
}

QIcon FolderIcon() {
    const QIcon icon = ThemeIcon(MimeTypes().mimeTypeForName(QStringLiteral("inode/directory")));
    return icon.isNull() ? GenericIcon(QAbstractFileIconProvider::Folder) : icon;
}

// The icon of the files with the extension, by the type a name with it has.
QIcon TypeIcon(std::string_view extension) {
    // The name is made up, "file.txt" for ".txt" and plain "file" for no extension. MatchExtension
    // goes by the name alone, so no such file has to exist.
    const QString name =
        QStringLiteral("file") +
        QFile::decodeName(QByteArray(extension.data(), static_cast<qsizetype>(extension.size())));
    const QIcon icon = ThemeIcon(MimeTypes().mimeTypeForFile(name, QMimeDatabase::MatchExtension));
    return icon.isNull() ? GenericIcon(QAbstractFileIconProvider::File) : icon;
}

// The icon with a small curved arrow in a white box in its bottom-left corner.
QIcon WithLinkOverlay(const QIcon& icon) {
    const int size = TEntryIcons::IconSize;
    QPixmap pixmap = icon.pixmap(size, size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For size 16 the box runs from (0.5, 7.5) to (8.5, 15.5). The half pixels put the one-pixel
    // outline on pixel centres, which keeps it sharp under antialiasing.
    const QRectF box(0.5, size / 2.0 - 0.5, size / 2.0, size / 2.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    QPainterPath arrow;
    // The curve rises from (2.5, 14) and bends right to its tip at (6.5, 10); the two lines below
    // draw the head back from that tip.
    arrow.moveTo(box.left() + 2, box.bottom() - 1.5);
    arrow.quadTo(box.left() + 2, box.top() + 2.5, box.right() - 2, box.top() + 2.5);
    // With the white brush still set, drawPath would fill the area under the curve.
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

std::size_t TEntryIcons::TExtensionHash::operator()(std::string_view extension) const {
    // FNV-1a over the lowered bytes.
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : extension) {
        // Lowering here has to agree with TExtensionEqual, as keys that compare equal must hash
        // alike. The cast keeps a byte above 127 from being sign-extended into the upper bits.
        hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash);
}

bool TEntryIcons::TExtensionEqual::operator()(std::string_view a, std::string_view b) const {
    return EqualIgnoringAsciiCase(a, b);
}

QIcon TEntryIcons::Icon(const TListEntry& entry) const {
    switch (entry.Kind) {
    case TEntryKind::Folder:
        // A null icon stands for "not looked up yet".
        if (FFolderIcon.isNull()) {
            FFolderIcon = FolderIcon();
        }
        return FFolderIcon;
    case TEntryKind::File:
        return FileIcon(entry.Name);
    case TEntryKind::Unread:
        break;
    }
    return {};
}

const QIcon& TEntryIcons::FileIcon(std::string_view name) const {
    const std::string_view extension = Extension(name);
    // The transparent hash and comparison let the view be looked up without building a
    // std::string.
    if (const auto found = FFileIcons.find(extension); found != FFileIcons.end()) {
        return found->second;
    }
    const QIcon icon = TypeIcon(extension);
    // The key is a copy because the view points into the caller's name. The reference returned
    // stays good as the map grows, since an unordered_map does not move its elements on a rehash.
    return FFileIcons
        .emplace(std::string(extension), EqualIgnoringAsciiCase(extension, ShortcutExtension)
                                             ? WithLinkOverlay(icon)
                                             : icon)
        .first->second;
}
