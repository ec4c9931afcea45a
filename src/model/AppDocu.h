#pragma once
// The observable document and its application-level data.
//
// Views attach to the document and are told to refresh in attach order. The link
// is kept consistent from both ends: a view that is destroyed leaves the list, and
// a document that is destroyed tells its views, so neither side keeps a pointer to
// a freed object.
#include <cstdint>
#include <string>
#include <vector>

namespace kdv {

class TView;

/// @brief The observable object: a list of attached views (not owned).
class TDocument {
public:
    TDocument() = default;
    virtual ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    /// Adds a view; attaching a view twice is a programming error (std::logic_error
    /// "Observer already attached").
    void Attach(TView* view);
    /// Removes a view (nothing when it is not attached).
    void Detach(TView* view);
    /// Calls UpdateView of every attached view, in attach order.
    void NotifyViews();
    const std::vector<TView*>& Views() const { return FViews; }

private:
    std::vector<TView*> FViews;
};

/// Date and version of the project-file format this program writes.
inline constexpr const char* kDocumentDate = "11/2007";
inline constexpr const char* kDocumentVersion = "V1.2";

/// @brief A document with a number, a valid flag and the format it is written in.
class TAppDocu : public TDocument {
public:
    explicit TAppDocu(std::int32_t number);

    std::int32_t Number() const { return FNumber; }
    bool IsValid() const { return FValid; }
    const std::string& Date() const { return FDate; }
    const std::string& Version() const { return FVersion; }

protected:
    std::int32_t FNumber = 0;
    bool FValid = true;
    std::string FDate = kDocumentDate;
    std::string FVersion = kDocumentVersion;
};

} // namespace kdv
