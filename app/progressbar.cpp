/*
 * Keeps a progress bar's range and value consistent from Begin to End.
 */
#include "app/progressbar.h"

#include <algorithm>

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
}

void TProgressBar::Begin(int maximum) {
    // A maximum of 0 gives the range 0 to 0, which Qt shows as busy.
    setRange(0, std::max(maximum, 0));
    show();
}

void TProgressBar::Step(int position, int maximum) {
    if (maximum > 0 && maximum != this->maximum()) {
        setMaximum(maximum);
    }
    // At a maximum of 10, position 12 shows as 10.
    setValue(std::clamp(position, minimum(), this->maximum()));
}

void TProgressBar::End() {
    hide();
    setValue(0);
}
