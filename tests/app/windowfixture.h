#pragma once

#include "app/desktop.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "apptest.h"

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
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

// Waits until the window has done what it started or scheduled (a refill, a preview pass,
// the reading of values, a run or an Undo), and then for its next idle moment. Long enough
// for a slow machine or a sanitizer's build.
inline void AwaitSettled(const TFormQuorvel& window) {
    QTRY_VERIFY_WITH_TIMEOUT(!window.Busy(), 10000);
    AwaitIdle();
}

// Enters the folder and waits until it is listed; entering the folder shown lists it again.
inline void ShowFolder(TFormQuorvel& window, const std::string& folder) {
    window.ChangeDirectory(folder);
    AwaitSettled(window);
}

// Chooses the command, as its menu item, button or key does, once the window has offered
// it at its idle moment, and waits until the window has settled; a run or an Undo it
// starts is over then. A command not offered does nothing. The action given runs once the
// work that the command started has begun: at its first handling of events.
inline void Choose(TFormQuorvel& window, const char* action,
                   const std::function<void()>& duringWork = {}) {
    AwaitIdle();
    if (duringWork) {
        QTimer::singleShot(0, duringWork);
    }
    Control<QAction>(window, action)->trigger();
    AwaitSettled(window);
}

inline void Process(TFormQuorvel& window, const std::function<void()>& duringWork = {}) {
    Choose(window, "ActProcess", duringWork);
}

inline void UndoLastRun(TFormQuorvel& window) {
    Choose(window, "ActUndo1");
}

// Chooses the item of the mode list, as the user does.
inline void ChooseMode(TFormQuorvel& window, const char* list, int item) {
    auto* mode = Control<QComboBox>(window, list);
    mode->setCurrentIndex(item);
    emit mode->activated(item);
}

// Clicks the column's header, as the user sorts the list.
inline void ClickColumn(TFormQuorvel& window, int column) {
    QHeaderView* header = Control<QTableView>(window, "lvFiles")->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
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
inline QStringList Column(const TFormQuorvel& window, TShortText TListEntry::*text) {
    QStringList texts;
    for (const TListEntry& entry : window.ListModel().Entries()) {
        texts.append(
            QString::fromUtf8((entry.*text).data(), static_cast<qsizetype>((entry.*text).size())));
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

// Holds a run or an Undo on its thread at its steps until released or asked to stop, so
// that a test looks at the window while the work goes; a hold not released ends after 10
// seconds.
class TWorkHold {
public:
    void AtStep(const std::stop_token& stop) {
        std::unique_lock lock(FMutex);
        FReleasedOrNot.wait_for(lock, stop, std::chrono::seconds(10), [this] { return FReleased; });
    }

    void Release() {
        {
            const std::lock_guard lock(FMutex);
            FReleased = true;
        }
        FReleasedOrNot.notify_all();
    }

private:
    std::mutex FMutex;
    std::condition_variable_any FReleasedOrNot;
    bool FReleased = false;
};

// What the tests of the window's runs share: a window on a fresh folder, the message boxes
// asked, and the rules that give the selected rows new names.
class TRunFixture {
protected:
    std::unique_ptr<TWindowOnFolder> F;
    std::vector<TMessageBoxRequest> FAsked;

    TFormQuorvel& Window() { return F->Window; }

    // Answers every question with the button and every other box with OK, keeping each box
    // asked. The action given runs once the run or Undo that the question started has
    // begun, at the window's first handling of events; the work waits at its first step
    // until the action is done.
    TMessageBoxAnswerer Answer(QMessageBox::StandardButton button,
                               const std::function<void()>& duringWork = {}) {
        return TMessageBoxAnswerer([this, button, duringWork](const TMessageBoxRequest& request) {
            FAsked.push_back(request);
            if (request.Icon != QMessageBox::Question) {
                return QMessageBox::Ok;
            }
            if (duringWork) {
                auto hold = std::make_shared<TWorkHold>();
                TFormQuorvel::SetWorkStepHook(
                    [hold](std::size_t, const std::stop_token& stop) { hold->AtStep(stop); });
                QTimer::singleShot(0, [duringWork, hold] {
                    TFormQuorvel::SetWorkStepHook({});
                    duringWork();
                    hold->Release();
                });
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
        AwaitSettled(Window());
    }
};

// The window's designed wait after a change, while it lives, for the tests of that wait.
class TDesignedChangeDelay {
public:
    TDesignedChangeDelay() { TFormQuorvel::SetChangeDelay(TFormQuorvel::DesignedChangeDelay); }
    ~TDesignedChangeDelay() { TFormQuorvel::SetChangeDelay(std::chrono::milliseconds(0)); }
    TDesignedChangeDelay(const TDesignedChangeDelay&) = delete;
    TDesignedChangeDelay& operator=(const TDesignedChangeDelay&) = delete;
};
