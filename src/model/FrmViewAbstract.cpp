/*
 * Keeps a view's document pointer in step with the document's list when the view is destroyed or
 * moves to another document.
 */
#include "model/FrmViewAbstract.h"

#include "model/AppDocu.h"

namespace kdv {

TView::~TView()
{
    if (FDocument)
        FDocument->Detach(this);
}

void TView::AttachTo(TDocument* document)
{
    if (document == FDocument)
        return;
    if (FDocument)
        FDocument->Detach(this);
    FDocument = nullptr;
    if (document)
        document->Attach(this);
}

} // namespace kdv
