#include "hexview/core/HexTemplateStore.h"

#include "hexview/core/HexDataAccess.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

// The highest id in use + 1, or 1: a freed highest id is given again.
template <class List>
std::int32_t NextId(const List& list)
{
    std::int32_t top = 0;
    for (const auto& item : list)
        top = std::max(top, item->id);
    return top + 1;
}

// The item of a list of owned items with that id, or the list's end.
template <class List>
auto FindById(List& list, std::int32_t id)
{
    return std::find_if(list.begin(), list.end(), [id](const auto& item) { return item->id == id; });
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
    bool removed = false;
    for (auto a = m_applied.begin(); a != m_applied.end();) {
        if ((*a)->templ != it->get()) {
            ++a;
            continue;
        }
        if (m_listener != nullptr)
            m_listener->OnDisapplying(**a);
        a = m_applied.erase(a);
        removed = true;
    }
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
    const auto it = std::find_if(m_applied.rbegin(), m_applied.rend(),
                                 [offset](const auto& a) { return Covers(*a, offset); });
    return it != m_applied.rend() ? it->get() : nullptr;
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
