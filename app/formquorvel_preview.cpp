#include "app/errorhandler.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/ruleboxes.h"
#include "renamer/folderrenamer.h"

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

// One pass over the whole list, with the rules read once; the list model redraws the rows
// it rewrote and the Previews whose conflicts changed. The plan checks the new names
// against every name of the folder, listed or not, so that the user learns of a conflict
// before Process.
void TFormQuorvel::TmrPreviewsTimer() {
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
}

// A preview pass that is due runs now, so that what Process does is what the list shows.
void TFormQuorvel::FlushPreviews() {
    if (TmrPreviews->isActive()) {
        TmrPreviewsTimer();
    }
}

TRuleSet TFormQuorvel::RuleSet() const {
    return FRuleBoxes->RuleSet();
}
