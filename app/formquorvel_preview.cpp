#include "app/formquorvel.h"

// The live preview: the handlers of the rule controls and of the selection, which
// schedule the preview pass, and the pass itself.

void TFormQuorvel::edNameValueStrChange() {}

void TFormQuorvel::cbbNameModeChange() {}

void TFormQuorvel::lvFilesSelectItem() {}

void TFormQuorvel::TmrPreviewsTimer() {}
