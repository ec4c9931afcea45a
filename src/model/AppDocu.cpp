/*
 * Keeps the document's list of views and each view's back pointer in step, from the document's
 * side.
 */
#include "model/AppDocu.h"

#include <algorithm>
#include <stdexcept>

#include "model/FrmViewAbstract.h"

namespace kdv {

TDocument::~TDocument()
{
    // Clearing each back pointer means that a view outliving the document never calls Detach on
    // it.
    for (TView* view : FViews)
        view->FDocument = nullptr;
}

void TDocument::Attach(TView* view)
{
    if (!view)
        return;
    if (std::find(FViews.begin(), FViews.end(), view) != FViews.end())
        throw std::logic_error("Observer already attached");
    FViews.push_back(view);
    view->FDocument = this;
}

void TDocument::Detach(TView* view)
{
    const auto it = std::find(FViews.begin(), FViews.end(), view);
    if (it == FViews.end())
        return;
    FViews.erase(it);
    // The pointer is cleared only while it still names this document.
    if (view->FDocument == this)
        view->FDocument = nullptr;
}

void TDocument::NotifyViews()
{
    // A view may attach or detach others while refreshing: walk a copy.
    const std::vector<TView*> views = FViews;
    for (TView* view : views)
        if (std::find(FViews.begin(), FViews.end(), view) != FViews.end())
            view->UpdateView();
}

TAppDocu::TAppDocu(std::int32_t number)
    : FNumber(number)
{
}

} // namespace kdv
