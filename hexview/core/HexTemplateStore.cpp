#include "hexview/core/HexTemplateStore.h"

#include "hexview/core/HexDataAccess.h"

#include <algorithm>
#include <iterator>
#include <queue>

namespace HEXVIEW::INTERNAL {
namespace {

// The highest id in use + 1, or 1: a freed highest id is given again. Lists are in rising id
// order, so the highest is the last.
template <class List>
std::int32_t NextId(const List& list)
{
    return list.empty() ? 1 : list.back()->id + 1;
}

// The item of a list of owned items, in rising id order, with that id, or the list's end.
template <class List>
auto FindById(List& list, std::int32_t id)
{
    const auto it =
        std::lower_bound(list.begin(), list.end(), id, [](const auto& item, std::int32_t v) { return item->id < v; });
    return it != list.end() && (*it)->id == id ? it : list.end();
}

void RandomizeLeaves(TemplateFields& fields, std::mt19937& gen, std::uniform_int_distribution<int>& channel)
{
    for (auto& f : fields) {
        if (!f->IsLeaf()) {
            RandomizeLeaves(f->children, gen, channel);
            continue;
        }
        const auto r = static_cast<std::uint8_t>(channel(gen));
        const auto g = static_cast<std::uint8_t>(channel(gen));
        const auto b = static_cast<std::uint8_t>(channel(gen));
        f->clrBk = RGB(r, g, b);
    }
}

} // namespace

bool Covers(const AppliedTemplate& app, std::uint64_t offset)
{
    return offset >= app.offset && offset - app.offset < static_cast<std::uint64_t>(app.templ->size);
}

bool FitsData(const AppliedTemplate& app, std::uint64_t dataSize)
{
    return FitsInside(app.offset, static_cast<std::uint64_t>(app.templ->size), dataSize);
}

TemplateField* LeafAt(const TemplateFields& fields, std::int64_t offset)
{
    // Children lie back to back, so their ends rise: the first that ends past the offset holds it.
    const TemplateFields* level = &fields;
    for (;;) {
        const auto it = std::partition_point(level->begin(), level->end(), [offset](const auto& f) {
            return std::int64_t{f->offset} + f->size <= offset;
        });
        if (it == level->end())
            return nullptr;
        if ((*it)->IsLeaf())
            return (*it)->offset <= offset ? it->get() : nullptr;
        level = &(*it)->children;
    }
}

void TemplateCoverMap::Build(const Applications& apps)
{
    // Sweep the edges in rising order, keeping the covering applications in a heap by age
    // (their index); one that has ended leaves the heap only when it comes to the top.
    struct Edge {
        std::uint64_t at;
        std::uint32_t app;
    };
    constexpr std::uint64_t kTop = ~std::uint64_t{0};
    std::vector<Edge> starts;
    std::vector<Edge> ends; // one past the last byte; none for an application reaching the top
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const auto size = static_cast<std::uint64_t>(apps[i]->templ->size);
        if (size == 0)
            continue;
        const std::uint64_t first = apps[i]->offset;
        starts.push_back({first, static_cast<std::uint32_t>(i)});
        if (size - 1 < kTop - first)
            ends.push_back({first + size, static_cast<std::uint32_t>(i)});
    }
    const auto byPlace = [](const Edge& a, const Edge& b) { return a.at < b.at; };
    std::sort(starts.begin(), starts.end(), byPlace);
    std::sort(ends.begin(), ends.end(), byPlace);

    m_stretches.clear();
    std::vector<bool> covering(apps.size(), false);
    std::priority_queue<std::uint32_t> newest;
    const AppliedTemplate* shown = nullptr;
    auto s = starts.begin();
    auto e = ends.begin();
    while (s != starts.end() || e != ends.end()) {
        const std::uint64_t at = e == ends.end() || (s != starts.end() && s->at < e->at) ? s->at : e->at;
        for (; e != ends.end() && e->at == at; ++e)
            covering[e->app] = false;
        for (; s != starts.end() && s->at == at; ++s) {
            covering[s->app] = true;
            newest.push(s->app);
        }
        while (!newest.empty() && !covering[newest.top()])
            newest.pop();
        const AppliedTemplate* top = newest.empty() ? nullptr : apps[newest.top()].get();
        if (top == shown)
            continue;
        if (shown != nullptr)
            m_stretches.back().last = at - 1;
        if (top != nullptr)
            m_stretches.push_back({at, kTop, top});
        shown = top;
    }
}

const AppliedTemplate* TemplateCoverMap::At(std::uint64_t offset, const Applications& apps)
{
    if (m_stale) {
        Build(apps);
        m_stale = false;
    }
    const auto it = std::upper_bound(m_stretches.begin(), m_stretches.end(), offset,
                                     [](std::uint64_t v, const Stretch& s) { return v < s.first; });
    if (it == m_stretches.begin())
        return nullptr;
    const Stretch& before = *std::prev(it);
    return before.last >= offset ? before.app : nullptr;
}

CHexTemplates::CHexTemplates(IHexTemplateHost& host)
    : m_host(host)
{
}

std::int32_t CHexTemplates::LoadTemplate(const QString& path)
{
    auto templ = ReadTemplateFile(path);
    return templ ? AddTemplate(std::move(templ)) : 0;
}

std::int32_t CHexTemplates::AddTemplate(std::unique_ptr<TemplateDef> templ)
{
    if (!templ)
        return 0;
    templ->id = NextId(m_templates);
    m_templates.push_back(std::move(templ));
    const TemplateDef& added = *m_templates.back();
    if (m_listener != nullptr)
        m_listener->OnTemplateLoaded(added);
    return added.id;
}

std::int32_t CHexTemplates::ApplyTemplate(std::uint64_t offset, std::int32_t templateId)
{
    TemplateDef* templ = FindTemplate(templateId);
    if (templ == nullptr)
        return 0;
    const std::int32_t id = NextId(m_applied);
    m_applied.push_back(std::make_unique<AppliedTemplate>(AppliedTemplate{offset, templ, id}));
    m_cover.Invalidate();
    if (m_listener != nullptr)
        m_listener->OnApplied(*m_applied.back());
    Changed(true);
    return id;
}

void CHexTemplates::DisapplyAll()
{
    if (m_listener != nullptr) {
        for (const auto& app : m_applied)
            m_listener->OnDisapplying(*app);
    }
    m_applied.clear();
    m_cover.Invalidate();
    Changed(true);
}

void CHexTemplates::DisapplyById(std::int32_t appliedId)
{
    const auto it = FindById(m_applied, appliedId);
    if (it == m_applied.end())
        return;
    if (m_listener != nullptr)
        m_listener->OnDisapplying(**it);
    m_applied.erase(it);
    m_cover.Invalidate();
    Changed(true);
}

void CHexTemplates::DisapplyAtOffset(std::uint64_t offset)
{
    if (const AppliedTemplate* app = NewestCovering(offset))
        DisapplyById(app->id);
}

void CHexTemplates::UnloadTemplate(std::int32_t templateId)
{
    const auto it = FindById(m_templates, templateId);
    if (it == m_templates.end())
        return;
    if (m_listener != nullptr)
        m_listener->OnTemplateUnloading(**it);
    const auto ofTemplate = [templ = it->get()](const auto& app) { return app->templ == templ; };
    if (m_listener != nullptr) {
        for (const auto& app : m_applied) {
            if (ofTemplate(app))
                m_listener->OnDisapplying(*app);
        }
    }
    const bool removed = std::erase_if(m_applied, ofTemplate) > 0;
    if (removed)
        m_cover.Invalidate();
    m_templates.erase(it);
    Changed(removed);
}

void CHexTemplates::UnloadAll()
{
    DisapplyAll();
    if (m_listener != nullptr) {
        for (const auto& templ : m_templates)
            m_listener->OnTemplateUnloading(*templ);
    }
    m_templates.clear();
    Changed(true);
}

TemplateDef* CHexTemplates::FindTemplate(std::int32_t templateId) const
{
    const auto it = FindById(m_templates, templateId);
    return it != m_templates.end() ? it->get() : nullptr;
}

const AppliedTemplate* CHexTemplates::FindApplied(std::int32_t appliedId) const
{
    const auto it = FindById(m_applied, appliedId);
    return it != m_applied.end() ? it->get() : nullptr;
}

const AppliedTemplate* CHexTemplates::NewestCovering(std::uint64_t offset) const
{
    return m_cover.At(offset, m_applied);
}

std::optional<TemplateFieldHit> CHexTemplates::FieldAtOffset(std::uint64_t offset) const
{
    const AppliedTemplate* app = NewestCovering(offset);
    if (app == nullptr)
        return std::nullopt;
    TemplateField* field = LeafAt(app->templ->fields, static_cast<std::int64_t>(offset - app->offset));
    if (field == nullptr)
        return std::nullopt;
    return TemplateFieldHit{app, field};
}

void CHexTemplates::RandomizeColors(std::int32_t templateId, std::mt19937& gen)
{
    TemplateDef* templ = FindTemplate(templateId);
    if (templ == nullptr)
        return;
    std::uniform_int_distribution<int> channel(50, 230);
    RandomizeLeaves(templ->fields, gen, channel);
    Changed(true);
}

} // namespace HEXVIEW::INTERNAL
