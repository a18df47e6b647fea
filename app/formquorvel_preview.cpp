#include "app/errorhandler.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/ruleboxes.h"
#include "renamer/folderrenamer.h"

#include <QTimer>

// The live preview: the handlers of the rule boxes' changes and of the selection, which
// schedule the preview pass, the pass itself, and the plan of the renames it shows.

void TFormQuorvel::edNameValueStrChange() {
    SchedulePreview();
}

// With nothing selected no pass is due: the next selection schedules one.
void TFormQuorvel::SchedulePreview() {
    FRunReport.clear();
    if (FListModel->SelectedCount() > 0) {
        TmrPreviews->start(FChangeDelay);
    }
}

// One pass over the whole list, with the rules read once; the list model redraws the rows
// it rewrote and the Previews whose conflicts changed. The plan checks the new names
// against every name of the folder, listed or not, so that the user learns of a conflict
// before Process. A pass under "Pattern" may leave the values of the files to be read.
void TFormQuorvel::TmrPreviewsTimer() {
    Preview();
}

void TFormQuorvel::Preview() {
    TmrPreviews->stop();
    const int count = FListModel->rowCount();
    ShowProgress(count);
    try {
        const TRuleSet rules = RuleSet();
        FRenamer->Preview(TPreparedRules(rules));
        SetProgress(count, count);
    } catch (...) {
        HideProgress();
        throw;
    }
    HideProgress();
    FollowReading();
}

// While the renamer reads values on its workers, the window takes them in now and then and
// the progress bar counts the files read; the window's own thread never waits for them.
void TFormQuorvel::FollowReading() {
    if (!FRenamer->Reading()) {
        return;
    }
    const TReadingProgress progress = FRenamer->ReadingProgress();
    ShowProgress(static_cast<int>(progress.Total));
    SetProgress(static_cast<int>(progress.Finished), 0);
    TmrValues->start();
}

// The values read since the last tick go into the Previews, which the list redraws; once
// nothing is read any more the plan is made and the bar goes.
void TFormQuorvel::TmrValuesTimer() {
    if (!FRenamer->TakeReadValues()) {
        TmrValues->stop();
        HideProgress();
        return;
    }
    const TReadingProgress progress = FRenamer->ReadingProgress();
    SetProgress(static_cast<int>(progress.Finished), static_cast<int>(progress.Total));
}

// A preview pass that is due runs now, so that what Process does is what the list shows.
void TFormQuorvel::FlushPreviews() {
    if (TmrPreviews->isActive()) {
        Preview();
    }
}

TRuleSet TFormQuorvel::RuleSet() const {
    return FRuleBoxes->RuleSet();
}
