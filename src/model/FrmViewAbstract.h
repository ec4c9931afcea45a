#pragma once
// The observer side of the document: every window that shows the document (the
// main window, the dialogs) is a view. The window toolkit's part (showing, closing)
// lives in the window layer; this is the part the document talks to.
namespace kdv {

class TDocument;

/// @brief A window that shows the current document and refreshes when told to.
class TView {
public:
    TView() = default;
    /// Leaves the document's list of views, so it never calls a freed view.
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    /// Stores the document (not owned) and attaches to it. A view attached to
    /// another document leaves that one first; null only detaches.
    void AttachTo(TDocument* document);
    TDocument* Document() const { return FDocument; }

    /// Fetches what the view shows from the current document.
    virtual void UpdateView() = 0;
    /// Showing the window refreshes it first.
    void FormShow() { UpdateView(); }

private:
    friend class TDocument;
    TDocument* FDocument = nullptr;
};

} // namespace kdv
