/*
 * Lists past runs in a table and passes the user's wish to undo one, or to open its folder, on as
 * signals, doing neither itself. Refresh is where the model gets its rows: it reads the journal
 * folder, shows a failure as text under the table and puts the selection back by run id. The
 * constructor leaves the list unfilled, so a Refresh has to follow. Undo, Open Folder and Refresh
 * all ask SelectedRun, so the table's selection alone decides which run they act on.
 */
#include "app/undohistorydialog.h"

#include "app/runhistorymodel.h"
#include "app/translatedtexts.h"
#include "run/runerror.h"
#include "run/statefolder.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TUndoHistoryDialog::TUndoHistoryDialog(const TListLocale& locale, QWidget* parent)
    : QDialog(parent), FModel(new TRunHistoryModel(locale, this)) {
    setObjectName(QStringLiteral("UndoHistoryDialog"));
    setWindowTitle(tr("Undo History"));
    CreateControls();
    ConnectControls();
    resize(640, 320);
}

void TUndoHistoryDialog::CreateControls() {
    tvRuns = new QTableView(this);
    tvRuns->setObjectName(QStringLiteral("tvRuns"));
    tvRuns->setAccessibleName(tr("Runs"));
    tvRuns->setModel(FModel);
    tvRuns->setSelectionMode(QAbstractItemView::SingleSelection);
    tvRuns->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvRuns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvRuns->setTabKeyNavigation(false);
    tvRuns->setWordWrap(false);
    tvRuns->verticalHeader()->hide();
    QHeaderView* header = tvRuns->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets the mode of all columns and would undo this one.
    // The folder column then takes the width the others leave.
    header->setSectionResizeMode(TRunHistoryModel::colFolder, QHeaderView::Stretch);
    LblRuns = new QLabel(tr("&Runs, the newest first:"), this);
    LblRuns->setObjectName(QStringLiteral("LblRuns"));
    LblRuns->setBuddy(tvRuns);
    LblProblem = new QLabel(this);
    LblProblem->setObjectName(QStringLiteral("LblProblem"));
    LblProblem->setWordWrap(true);
    // The message can hold file names; as plain text, one that looks like markup is shown as it is
    // written.
    LblProblem->setTextFormat(Qt::PlainText);
    LblProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblProblem->hide();
    auto* buttons = new QDialogButtonBox(this);
    BtnUndo = buttons->addButton(tr("&Undo"), QDialogButtonBox::ActionRole);
    BtnUndo->setObjectName(QStringLiteral("BtnUndo"));
    BtnOpenFolder = buttons->addButton(tr("&Open Folder"), QDialogButtonBox::ActionRole);
    BtnOpenFolder->setObjectName(QStringLiteral("BtnOpenFolder"));
    BtnClose = buttons->addButton(QDialogButtonBox::Close);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    // Enter in the list undoes the selected run; no button takes it as the default.
    for (QPushButton* button : {BtnUndo, BtnOpenFolder, BtnClose}) {
        button->setAutoDefault(false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblRuns);
    layout->addWidget(tvRuns);
    layout->addWidget(LblProblem);
    layout->addWidget(buttons);
}

void TUndoHistoryDialog::ConnectControls() {
    connect(BtnUndo, &QPushButton::clicked, this, &TUndoHistoryDialog::UndoSelected);
    connect(tvRuns, &QAbstractItemView::activated, this, &TUndoHistoryDialog::UndoSelected);
    connect(BtnOpenFolder, &QPushButton::clicked, this, [this] {
        if (const std::optional<TRunRecord> run = SelectedRun()) {
            emit OpenFolderClick(run->Folder);
        }
    });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // setModel gives the table a new selection model, so this connection can only be made after
    // CreateControls has run.
    connect(tvRuns->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TUndoHistoryDialog::UpdateButtons);
}

void TUndoHistoryDialog::Refresh() {
    // Taken before SetRuns replaces the rows, as the selection refers to rows and only the id
    // finds the same run again.
    const std::optional<TRunRecord> selected = SelectedRun();
    try {
        FModel->SetRuns(ReadRunHistory(JournalFolder()));
        LblProblem->hide();
    } catch (const TRunError& error) {
        FModel->SetRuns({});
        LblProblem->setText(TranslatedMessage(error.Message()));
        LblProblem->show();
    }
    SelectRun(selected ? selected->Id : 0);
    // Called outright because a Qt model reset drops the selection without a selectionChanged
    // signal, and an empty list gets no new one.
    UpdateButtons();
}

// Row 0 stands in when no run has the id, as when the selected run is no longer listed. An empty
// list is left without a current row.
void TUndoHistoryDialog::SelectRun(std::uint64_t id) {
    int row = 0;
    for (int at = 0; at < FModel->rowCount(); ++at) {
        if (FModel->Run(at).Id == id) {
            row = at;
        }
    }
    if (FModel->rowCount() > 0) {
        tvRuns->setCurrentIndex(FModel->index(row, 0));
    }
}

std::optional<TRunRecord> TUndoHistoryDialog::SelectedRun() const {
    const QModelIndexList rows = tvRuns->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return FModel->Run(rows.front().row());
}

void TUndoHistoryDialog::UpdateButtons() {
    const std::optional<TRunRecord> run = SelectedRun();
    BtnUndo->setEnabled(run.has_value());
    BtnOpenFolder->setEnabled(run && !run->Folder.empty());
}

void TUndoHistoryDialog::UndoSelected() {
    if (const std::optional<TRunRecord> run = SelectedRun()) {
        // The record is a copy, so it stays valid for the receivers even if the dialog is enabled
        // again meanwhile and changeEvent replaces the model's rows.
        emit UndoClick(*run);
        Refresh();
    }
}

// Disabled while the window runs; enabled again, the list shows what the run did.
void TUndoHistoryDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && isVisible()) {
        Refresh();
    }
}
