#pragma once
// Containers: named, ordered lists of components and further containers, and the
// class registry that rebuilds members from a project file.
//
// A container owns its members and frees them from the last to the first. Reading
// a container reads its member count and, for each member, its class name, then
// creates the member through the reading constructor registered under that name.
// A name that no class registered is a corrupt file (ArchiveError). The base and
// container classes register themselves; every other stored class is registered by
// its own layer through RegisterComponentClass before a file is read.
#include "model/TypComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kdv {

/// An ordered list of owned members.
class TKDVContainer : public TAbstractComponent {
public:
    explicit TKDVContainer(const std::string& name);
    /// Reads the member count and the members (the caller has read the class name).
    explicit TKDVContainer(TArchive& archive);
    ~TKDVContainer() override;

    bool IsModified() const override;
    TAbstractComponent* FindByName(const std::string& name) override;
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void Prepare() override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;
    void WriteTo(TArchive& archive) override;
    const char* ClassName() const override { return "TKDVContainer"; }

    /// Appends the member and returns its position.
    int AddMember(std::unique_ptr<TAbstractComponent> member);
    /// Inserts the member at i (positions outside the list append or prepend).
    void InsertMember(int i, std::unique_ptr<TAbstractComponent> member);
    /// Frees and removes the member at i; nothing when i is outside the list.
    void DeleteMember(int i);
    void DeleteLast();
    /// Frees and removes all members, the last first.
    void DeleteAll();
    /// Empties the list without freeing the members: they go to the caller.
    std::vector<std::unique_ptr<TAbstractComponent>> DetachAll();
    TAbstractComponent* MemberAt(int i) const;
    TAbstractComponent* LastMember() const;
    int MemberCount() const { return static_cast<int>(FMembers.size()); }

protected:
    std::vector<std::unique_ptr<TAbstractComponent>> FMembers;
};

/// The mechanical part of the drive chain.
class TMechContainer : public TKDVContainer {
public:
    using TKDVContainer::TKDVContainer;
    const char* ClassName() const override { return "TMechContainer"; }
};

/// The electrical part of the drive chain.
class TElecContainer : public TKDVContainer {
public:
    using TKDVContainer::TKDVContainer;
    const char* ClassName() const override { return "TElecContainer"; }
};

/// Main, result and mass-calculator components and the shape lists; they take no
/// part in the evaluation runs, so the steps are not passed on.
class TMiscContainer : public TKDVContainer {
public:
    using TKDVContainer::TKDVContainer;
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void Prepare() override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;
    const char* ClassName() const override { return "TMiscContainer"; }
};

/// Creates a member from the archive (its reading constructor).
using TComponentReader = std::function<std::unique_ptr<TAbstractComponent>(TArchive&)>;

/// Registers the reading constructor of a stored class under its class name
/// (a later registration under the same name replaces the earlier one).
void RegisterComponentClass(const std::string& className, TComponentReader reader);
/// Creates a fresh member of a class (its plain constructor).
using TComponentFactory = std::function<std::unique_ptr<TAbstractComponent>()>;
/// Registers the plain constructor of a class, so tools and checks can make a fresh one.
void RegisterComponentFactory(const std::string& className, TComponentFactory factory);
template <class C> void RegisterComponentClass(const std::string& className)
{
    RegisterComponentClass(className, [](TArchive& archive) { return std::make_unique<C>(archive); });
    if constexpr (std::is_default_constructible_v<C>)
        RegisterComponentFactory(className, [] { return std::make_unique<C>(); });
}
bool IsComponentClassRegistered(const std::string& className);
/// The names of the classes with a registered plain constructor, sorted.
std::vector<std::string> RegisteredComponentFactories();
/// A fresh member of the named class, or null when it has no registered plain constructor.
std::unique_ptr<TAbstractComponent> CreateComponent(const std::string& className);
/// Reads a member of the named class; throws ArchiveError for an unknown name.
std::unique_ptr<TAbstractComponent> ReadComponent(const std::string& className, TArchive& archive);
/// Reads a class-name item and the member it names.
std::unique_ptr<TAbstractComponent> ReadComponent(TArchive& archive);

} // namespace kdv
