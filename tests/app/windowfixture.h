#pragma once

#include "app/desktop.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "apptest.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Helpers for the tests that drive the main window offscreen.

// Points the user's folders (home, configuration, data, cache, state, temporary folder)
// into a fresh temporary folder while it lives, so that the settings file, the journals of
// the runs and the special folders land there; the variables get their old values back at the end.
class TUserFolders {
public:
    TUserFolders() {
        QDir(Root()).mkpath(QStringLiteral("home"));
        QDir(Root()).mkpath(QStringLiteral("tmp"));
        Set("HOME", Path("home"));
        Set("XDG_CONFIG_HOME", Path("config"));
        Set("XDG_DATA_HOME", Path("data"));
        Set("XDG_CACHE_HOME", Path("cache"));
        Set("XDG_STATE_HOME", Path("state"));
        Set("TMPDIR", Path("tmp"));
    }
    ~TUserFolders() {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            if (it->second) {
                setenv(it->first, it->second->c_str(), 1);
            } else {
                unsetenv(it->first);
            }
        }
    }
    TUserFolders(const TUserFolders&) = delete;
    TUserFolders& operator=(const TUserFolders&) = delete;

    QString Root() const { return FRoot.path(); }
    // A path inside the temporary folder, as the libraries take paths.
    std::string Path(const QString& relative) const {
        return QFile::encodeName(FRoot.filePath(relative)).toStdString();
    }

private:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

    QTemporaryDir FRoot;
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};

// Stands in for the desktop while it lives: keeps the sounds and the open requests.
class TDesktopRecorder : public TDesktop {
public:
    TDesktopRecorder() { SetDesktop(this); }
    ~TDesktopRecorder() override { SetDesktop(nullptr); }
    TDesktopRecorder(const TDesktopRecorder&) = delete;
    TDesktopRecorder& operator=(const TDesktopRecorder&) = delete;

    void Beep(TSound sound) override { Sounds.push_back(sound); }
    void Open(const std::string& path, const std::string& workingDirectory) override {
        Opened.emplace_back(path, workingDirectory);
    }

    std::vector<TSound> Sounds;
    std::vector<std::pair<std::string, std::string>> Opened;
};

// The names in the folder, sorted.
inline QStringList NamesOnDisk(const std::string& folder) {
    return QDir(QFile::decodeName(QByteArray::fromStdString(folder)))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Enters the folder and lists it at once, without waiting for the refill timer.
inline void ShowFolder(TFormQuorvel& window, const std::string& folder) {
    window.ChangeDirectory(folder);
    window.TmrFilesTimer();
}

// Selects the rows as the user would, in the view.
inline void SelectRows(TFormQuorvel& window, std::initializer_list<int> rows) {
    const QTableView* list = Control<QTableView>(window, "lvFiles");
    for (const int row : rows) {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// What one column of the list shows for every entry, in list order.
inline QStringList ShownColumn(const TFormQuorvel& window, int column) {
    QStringList texts;
    const QAbstractItemModel* model = Control<QTableView>(window, "lvFiles")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.append(model->data(model->index(row, column)).toString());
    }
    return texts;
}

// One text of every entry, in list order.
inline QStringList Column(const TFormQuorvel& window, std::string TListEntry::*text) {
    QStringList texts;
    for (const TListEntry& entry : window.ListModel().Entries()) {
        texts.append(QString::fromStdString(entry.*text));
    }
    return texts;
}

// A window shown on a fresh folder of the given entries and listed at once, with the
// user's folders and the desktop stood in for while it lives.
class TWindowOnFolder {
public:
    explicit TWindowOnFolder(const QStringList& names) {
        QDir().mkpath(QString::fromStdString(Folder));
        MakeEntries(QString::fromStdString(Folder), names);
        Window.show();
        ShowFolder(Window, Folder);
    }

    TUserFolders Folders;
    TDesktopRecorder Desktop;
    const std::string Folder = Folders.Path("files");
    TFormQuorvel Window;
};

// What the tests of the window's runs share: a window on a fresh folder, the message boxes
// asked, and the rules that give the selected rows new names.
class TRunFixture {
protected:
    std::unique_ptr<TWindowOnFolder> F;
    std::vector<TMessageBoxRequest> FAsked;

    TFormQuorvel& Window() { return F->Window; }

    // Answers every question with the button and every other box with OK, keeping each box
    // asked. The action given runs once the work that the question started has begun: at
    // its first handling of events, after its first step.
    TMessageBoxAnswerer Answer(QMessageBox::StandardButton button,
                               const std::function<void()>& duringWork = {}) {
        return TMessageBoxAnswerer([this, button, duringWork](const TMessageBoxRequest& request) {
            FAsked.push_back(request);
            if (request.Icon != QMessageBox::Question) {
                return QMessageBox::Ok;
            }
            if (duringWork) {
                QTimer::singleShot(0, duringWork);
            }
            return button;
        });
    }

    // Selects the rows, chooses the name prefix and shows the previews, with the commands
    // brought up to date as the window's next idle moment would.
    void Prefix(const char* text, std::initializer_list<int> rows) {
        SelectRows(Window(), rows);
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText(text);
        Window().TmrPreviewsTimer();
        Window().UpdateControls();
    }
};
