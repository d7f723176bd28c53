#pragma once

#include "hexview/core/HexTemplates.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace HEXVIEW::INTERNAL {

// What the store asks of the view that owns it, and what it tells it.
class IHexTemplateHost {
public:
    [[nodiscard]] virtual bool HasData() const = 0;
    // Templates or applications changed: whatever the view remembers of a field is stale.
    // repaint: the data shows something else now.
    virtual void OnTemplatesChanged(bool repaint) = 0;

protected:
    ~IHexTemplateHost() = default;
};

// What the template manager's window hears of the store while it exists. Each "-ing" call comes
// before the thing goes, while it can still be looked at.
class IHexTemplateListener {
public:
    virtual void OnTemplateLoaded(const TemplateDef& templ) = 0;
    virtual void OnTemplateUnloading(const TemplateDef& templ) = 0;
    virtual void OnApplied(const AppliedTemplate& app) = 0;
    virtual void OnDisapplying(const AppliedTemplate& app) = 0;

protected:
    ~IHexTemplateListener() = default;
};

// The leaf of an application that covers a data offset.
struct TemplateFieldHit {
    const AppliedTemplate* app{};
    TemplateField* field{};
};

// Which application shows at each byte: disjoint stretches of bytes in rising order, each held
// by the newest application covering it. Any change to the applications leaves it to be built
// again, in one sweep, at the next look-up, so applying many costs no more than sorting them.
class TemplateCoverMap {
public:
    using Applications = std::vector<std::unique_ptr<AppliedTemplate>>;

    void Invalidate() { m_stale = true; }
    // The newest of the applications, oldest first, that covers the offset, or null.
    [[nodiscard]] const AppliedTemplate* At(std::uint64_t offset, const Applications& apps);

private:
    struct Stretch {
        std::uint64_t first{};
        std::uint64_t last{}; // inclusive, so a stretch may end at the top of the range
        const AppliedTemplate* app{};
    };
    void Build(const Applications& apps);

    std::vector<Stretch> m_stretches;
    bool m_stale{false};
};

// The view's template store: the loaded templates in load order and their applications, oldest
// first; both lists are in rising id order too, as a new id is above all in use. Pointers to
// templates, applications and fields stay valid until they are unloaded or disapplied. UI thread
// only.
class CHexTemplates final : public IHexTemplates {
public:
    explicit CHexTemplates(IHexTemplateHost& host);
    CHexTemplates(const CHexTemplates&) = delete;
    CHexTemplates& operator=(const CHexTemplates&) = delete;
    ~CHexTemplates() = default;

    std::int32_t ApplyTemplate(std::uint64_t offset, std::int32_t templateId) override;
    void DisapplyAll() override;
    void DisapplyById(std::int32_t appliedId) override;
    void DisapplyAtOffset(std::uint64_t offset) override;
    std::int32_t LoadTemplate(const QString& path) override;
    void ShowTooltips(bool show) override { m_tooltips = show; }
    void UnloadAll() override;
    void UnloadTemplate(std::int32_t templateId) override;

    // Adds a parsed template (ParseTemplate) and returns its new id.
    std::int32_t AddTemplate(std::unique_ptr<TemplateDef> templ);
    void SetListener(IHexTemplateListener* listener) { m_listener = listener; }

    [[nodiscard]] bool HasTemplates() const { return !m_templates.empty(); }
    [[nodiscard]] bool HasApplied() const { return !m_applied.empty(); }
    [[nodiscard]] bool TooltipsShown() const { return m_tooltips; }
    [[nodiscard]] const std::vector<std::unique_ptr<TemplateDef>>& Templates() const { return m_templates; }
    [[nodiscard]] const std::vector<std::unique_ptr<AppliedTemplate>>& Applications() const { return m_applied; }
    [[nodiscard]] TemplateDef* FindTemplate(std::int32_t templateId) const;
    [[nodiscard]] const AppliedTemplate* FindApplied(std::int32_t appliedId) const;

    // The leaf of the newest application covering the offset; nothing where none covers it or
    // it covers the byte only with empty fields.
    [[nodiscard]] std::optional<TemplateFieldHit> FieldAtOffset(std::uint64_t offset) const;

    // New background colours, each channel uniform in 50..230, for every leaf of the template.
    void RandomizeColors(std::int32_t templateId, std::mt19937& gen);

private:
    void Changed(bool repaint) { m_host.OnTemplatesChanged(repaint && m_host.HasData()); }
    [[nodiscard]] const AppliedTemplate* NewestCovering(std::uint64_t offset) const;

    IHexTemplateHost& m_host;
    IHexTemplateListener* m_listener{};
    std::vector<std::unique_ptr<TemplateDef>> m_templates;
    std::vector<std::unique_ptr<AppliedTemplate>> m_applied;
    mutable TemplateCoverMap m_cover; // look-ups may rebuild it
    bool m_tooltips{true};
};

// The application covers the offset: it lies in [app offset, app offset + template size).
[[nodiscard]] bool Covers(const AppliedTemplate& app, std::uint64_t offset);
// The whole application lies inside data of that size, so its fields show values.
[[nodiscard]] bool FitsData(const AppliedTemplate& app, std::uint64_t dataSize);
// The leaf of a field list that covers an offset from the template's start, or null.
[[nodiscard]] TemplateField* LeafAt(const TemplateFields& fields, std::int64_t offset);

} // namespace HEXVIEW::INTERNAL
