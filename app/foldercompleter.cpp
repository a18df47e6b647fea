/*
 * Builds a folder completer over a file system model; the parent owns the completer, which owns
 * the model, so both go with the parent.
 */
#include "app/foldercompleter.h"

#include <QCompleter>
#include <QFileSystemModel>

QCompleter* NewFolderCompleter(QObject* parent) {
    auto* completer = new QCompleter(parent);
    auto* folders = new QFileSystemModel(completer);
    folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folders->setRootPath(QString());
    completer->setModel(folders);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    return completer;
}
