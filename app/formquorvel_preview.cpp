#include "app/errorhandler.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/ruleboxes.h"
#include "listing/previewpass.h"
#include "run/renameplan.h"

#include <QTimer>

// The live preview: the handlers of the rule boxes' changes and of the selection, which
// schedule the preview pass, the pass itself, and the plan of the renames it shows.

void TFormQuorvel::edNameValueStrChange() {
    if (FListModel->SelectedCount() > 0) {
        TmrPreviews->start();
    }
}

void TFormQuorvel::lvFilesSelectItem() {
    edNameValueStrChange();
}

// One pass over the whole list, with the rules read once; the rows it rewrote are redrawn
// as one range.
void TFormQuorvel::TmrPreviewsTimer() {
    TmrPreviews->stop();
    const int count = FListModel->rowCount();
    ShowProgress(count);
    try {
        const TChangedRows changed = UpdatePreviews(FListModel->Entries(), RuleSet(), *FIconKeys);
        SetProgress(count, count);
        if (changed.Any) {
            FListModel->EntriesChanged(changed.First, changed.Last);
        }
        ShowPlan();
    } catch (...) {
        HideProgress();
        throw;
    }
    HideProgress();
}

// The Previews that the rename plan could not carry out show in the error colour, each
// with the reason. The plan checks the new names against every name of the folder, listed
// or not, so that the user learns of a conflict before Process.
void TFormQuorvel::ShowPlan() {
    FListModel->SetConflicts(PlanRenames(FListModel->Entries(), FUnlisted, FNameLimit).Conflicts);
}

TRuleSet TFormQuorvel::RuleSet() const {
    return FRuleBoxes->RuleSet();
}
