#pragma once

#include "listing/listlocale.h"
#include "run/runhistory.h"

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTableView;
class TRunHistoryModel;

// The Undo History dialog: the runs the journal folder remembers, newest first, with when
// each ran, its folder, how many entries it renamed and its state. Undo (also Enter or a
// double click on a run) and Open Folder are reported for the selected run, and the window
// does them; the list is read again after an Undo and whenever the window, done with a
// run, enables the dialog again. A journal folder that cannot be read or is not to be
// trusted lists no run, and the dialog says why under the list. Its controls are public,
// as the window's are.
class TUndoHistoryDialog : public QDialog {
    Q_OBJECT

public:
    TUndoHistoryDialog(const TListLocale& locale, QWidget* parent);

    // Lists the runs as the journal folder holds them now; the selected run stays selected
    // while it is listed, else the newest is.
    void Refresh();

    QLabel* LblRuns;
    QTableView* tvRuns;
    QLabel* LblProblem;
    QPushButton* BtnUndo;
    QPushButton* BtnOpenFolder;
    QPushButton* BtnClose;

signals:
    void UndoClick(const TRunRecord& run);
    void OpenFolderClick(const std::string& folder);

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    std::optional<TRunRecord> SelectedRun() const;
    void SelectRun(std::uint64_t id);
    void UpdateButtons();
    void UndoSelected();

    TRunHistoryModel* FModel;
};
