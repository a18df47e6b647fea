/*
 * Gives each column its base width plus its share of the extra width, whenever the view is resized
 * or new base widths are taken. A drag works the other way round: ColumnDragged takes the share
 * off the new width and stores the rest as the base. Both raise sectionResized, and FSizing tells
 * them apart.
 */
#include "app/columnstretch.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

TColumnStretch::TColumnStretch(QTableView* view, std::vector<int> stretching)
    : QObject(view), FView(view), FDesignedWidth(view->width()),
      FStretching(std::move(stretching)) {
    const QHeaderView* header = view->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        FBaseWidths.push_back(header->sectionSize(column));
    }
    view->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { ColumnDragged(column, newWidth); });
}

void TColumnStretch::SetBaseWidths(const std::vector<int>& widths) {
    const bool fits =
        widths.size() == FBaseWidths.size() &&
        std::all_of(widths.begin(), widths.end(), [](int width) { return width > 0; });
    if (fits) {
        FBaseWidths = widths;
        SizeColumns();
    }
}

bool TColumnStretch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FView && event->type() == QEvent::Resize) {
        SizeColumns();
    }
    return QObject::eventFilter(watched, event);
}

// The column's part of the width beyond the designed one.
int TColumnStretch::Share(int column) const {
    const auto found = std::find(FStretching.begin(), FStretching.end(), column);
    if (found == FStretching.end()) {
        return 0;
    }
    const int extra = std::max(0, FView->width() - FDesignedWidth);
    const int count = static_cast<int>(FStretching.size());
    const int place = static_cast<int>(found - FStretching.begin());
    // With 11 extra pixels and three stretching columns each gets 3, and the first two in the
    // order of FStretching get one more: 4 + 4 + 3.
    return extra / count + (place < extra % count ? 1 : 0);
}

void TColumnStretch::SizeColumns() {
    // Without the flag, resizeSection would call back into ColumnDragged for each column; the
    // rollback resets it on leaving.
    const QScopedValueRollback sizing(FSizing, true);
    QHeaderView* header = FView->horizontalHeader();
    for (int column = 0; column < static_cast<int>(FBaseWidths.size()); ++column) {
        header->resizeSection(column, FBaseWidths[column] + Share(column));
    }
}

void TColumnStretch::ColumnDragged(int column, int newWidth) {
    if (FSizing || column < 0 || column >= static_cast<int>(FBaseWidths.size())) {
        return;
    }
    // A drag to less than the share would leave zero or a negative base, which SetBaseWidths
    // refuses in a list.
    FBaseWidths[column] = std::max(1, newWidth - Share(column));
}
