#pragma once

class QCompleter;
class QObject;

// A completer of absolute folder paths, for a text box where a folder is typed: it offers
// the folders (hidden ones too, but no files) whose path begins with the text typed, read
// from the file system as the user types.
QCompleter* NewFolderCompleter(QObject* parent);
