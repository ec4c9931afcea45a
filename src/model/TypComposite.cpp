/*
 * Implements the owning member list of components and the two name-keyed registries used to
 * rebuild members. A container reads and writes its member count and then each member. It passes
 * name lookups and each evaluation step down to its members in list order; TMiscContainer stops
 * the steps. Readers are keyed by class name, are used by ReadComponent, and start out holding the
 * base and container classes. Factories (the plain constructors) start empty and are filled only
 * through RegisterComponentFactory.
 */
#include "model/TypComposite.h"

#include "model/Archive.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kdv {

// ---------------------------------------------------------------- TKDVContainer

TKDVContainer::TKDVContainer(const std::string& name)
    : TAbstractComponent(name)
{
}

TKDVContainer::TKDVContainer(TArchive& archive)
    : TAbstractComponent(archive)
{
    // The guard stays in scope while every member, possibly itself a container, is read.
    const TArchive::DepthGuard depth(archive);
    const std::int32_t count = archive.ReadCount();
    for (std::int32_t i = 0; i < count; ++i)
        FMembers.push_back(ReadComponent(archive));
}

TKDVContainer::~TKDVContainer()
{
    // Popping from the back frees members last to first; leaving it to the vector's own destructor
    // would not fix that order.
    DeleteAll();
}

bool TKDVContainer::IsModified() const
{
    // Only the members are asked, so an empty container reports false.
    return std::any_of(
        FMembers.begin(), FMembers.end(), [](const auto& member) { return member->IsModified(); });
}

// Depth-first and pre-order: the container's own name is checked before its members, and with
// duplicate names the first hit in member order wins.
TAbstractComponent* TKDVContainer::FindByName(const std::string& name)
{
    if (GetName() == name)
        return this;
    for (const auto& member : FMembers)
        if (TAbstractComponent* found = member->FindByName(name))
            return found;
    return nullptr;
}

void TKDVContainer::CalcSelection(TAbstractComponent& root, const TPanelList* controls)
{
    for (size_t i = 0; i < FMembers.size(); ++i)
        FMembers[i]->CalcSelection(root, controls);
}

void TKDVContainer::Prepare()
{
    for (size_t i = 0; i < FMembers.size(); ++i)
        FMembers[i]->Prepare();
}

void TKDVContainer::CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls)
{
    for (size_t i = 0; i < FMembers.size(); ++i)
        FMembers[i]->CalcLoadCalc(root, controls);
}

void TKDVContainer::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    for (size_t i = 0; i < FMembers.size(); ++i)
        FMembers[i]->CalcCompare(root, controls);
}

// This layout must match the reading constructor: base data, count, then per member a class-name
// item followed by its data, which ReadComponent(archive) expects.
void TKDVContainer::WriteTo(TArchive& archive)
{
    TAbstractComponent::WriteTo(archive);
    archive.WriteInteger(static_cast<std::int32_t>(FMembers.size()));
    for (const auto& member : FMembers)
        member->WriteTo(archive);
}

int TKDVContainer::AddMember(std::unique_ptr<TAbstractComponent> member)
{
    FMembers.push_back(std::move(member));
    // The new member is last, so its index is the new count minus one (the fourth member gets 3).
    return MemberCount() - 1;
}

void TKDVContainer::InsertMember(int i, std::unique_ptr<TAbstractComponent> member)
{
    // Out-of-range positions are pulled into range: with 4 members, -3 prepends at 0 and 7 appends
    // at 4.
    const int position = std::clamp(i, 0, MemberCount());
    FMembers.insert(FMembers.begin() + position, std::move(member));
}

void TKDVContainer::DeleteMember(int i)
{
    if (i < 0 || i >= MemberCount())
        return;
    // Erasing the owning pointer frees the member.
    FMembers.erase(FMembers.begin() + i);
}

void TKDVContainer::DeleteLast()
{
    if (!FMembers.empty())
        FMembers.pop_back();
}

void TKDVContainer::DeleteAll()
{
    while (!FMembers.empty())
        FMembers.pop_back();
}

std::vector<std::unique_ptr<TAbstractComponent>> TKDVContainer::DetachAll()
{
    // The old vector moves to the caller and FMembers is left empty, so no member is freed here.
    return std::exchange(FMembers, {});
}

TAbstractComponent* TKDVContainer::MemberAt(int i) const
{
    if (i < 0 || i >= MemberCount())
        return nullptr;
    // The pointer is not owned and stays valid only while the member remains in the list.
    return FMembers[static_cast<size_t>(i)].get();
}

TAbstractComponent* TKDVContainer::LastMember() const
{
    return FMembers.empty() ? nullptr : FMembers.back().get();
}

// ---------------------------------------------------------------- TMiscContainer

void TMiscContainer::CalcSelection(TAbstractComponent&, const TPanelList*) { }
// Empty overrides end the evaluation steps at this container; lookups, IsModified and writing
// still use the base behaviour.
void TMiscContainer::Prepare() { }
void TMiscContainer::CalcLoadCalc(TAbstractComponent&, const TPanelList*) { }
void TMiscContainer::CalcCompare(TAbstractComponent&, const TPanelList*) { }

// ---------------------------------------------------------------- registry

namespace {

std::map<std::string, TComponentReader>& Registry()
{
    // The base and container classes are always known; building them into the
    // registry itself means no static initialiser has to survive the linker.
    static std::map<std::string, TComponentReader> registry = {
        { "TKDVComponent", [](TArchive& a) { return std::make_unique<TKDVComponent>(a); } },
        { "TKDVContainer", [](TArchive& a) { return std::make_unique<TKDVContainer>(a); } },
        { "TMechContainer", [](TArchive& a) { return std::make_unique<TMechContainer>(a); } },
        { "TElecContainer", [](TArchive& a) { return std::make_unique<TElecContainer>(a); } },
        { "TMiscContainer", [](TArchive& a) { return std::make_unique<TMiscContainer>(a); } },
    };
    return registry;
}

// Starts empty, so CreateComponent yields null even for the built-in classes until a factory is
// registered.
std::map<std::string, TComponentFactory>& Factories()
{
    static std::map<std::string, TComponentFactory> factories;
    return factories;
}

} // namespace

void RegisterComponentFactory(const std::string& className, TComponentFactory factory)
{
    // Assigning through operator[] replaces any earlier factory with the same name.
    Factories()[className] = std::move(factory);
}

std::vector<std::string> RegisteredComponentFactories()
{
    std::vector<std::string> names;
    // std::map keeps its keys ordered, so the names come out sorted.
    for (const auto& entry : Factories())
        names.push_back(entry.first);
    return names;
}

std::unique_ptr<TAbstractComponent> CreateComponent(const std::string& className)
{
    const auto entry = Factories().find(className);
    return entry == Factories().end() ? nullptr : entry->second();
}

void RegisterComponentClass(const std::string& className, TComponentReader reader)
{
    Registry()[className] = std::move(reader);
}

bool IsComponentClassRegistered(const std::string& className)
{
    return Registry().count(className) != 0;
}

std::unique_ptr<TAbstractComponent> ReadComponent(const std::string& className, TArchive& archive)
{
    // An unregistered name means the stored data cannot be interpreted, so reading stops with
    // ArchiveError.
    const auto entry = Registry().find(className);
    if (entry == Registry().end())
        throw ArchiveError("unknown component class \"" + className + "\" in project file");
    return entry->second(archive);
}

std::unique_ptr<TAbstractComponent> ReadComponent(TArchive& archive)
{
    // Every stored member begins with its class-name text item, which selects the reader.
    const std::string className = archive.ReadText();
    return ReadComponent(className, archive);
}

} // namespace kdv
