#pragma once

#include "hexview/core/HexTemplateStore.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The template manager's tree: a root per application, oldest first, named after its template,
// with the template's fields nested below it. Items are made only as the tree asks for them, so
// a template of a million fields costs nothing until it is opened.
class TemplateTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // Shows the store's applications; the caller reports later ones (AddApplication).
    explicit TemplateTreeModel(const CHexTemplates& store, QObject* parent = nullptr);
    ~TemplateTreeModel() override;

    void AddApplication(const AppliedTemplate& app);
    void RemoveApplication(const AppliedTemplate& app);

    // What an item stands for: its application, and its field (null for a root).
    [[nodiscard]] const AppliedTemplate* ApplicationOf(const QModelIndex& index) const;
    [[nodiscard]] TemplateField* FieldOf(const QModelIndex& index) const;
    // The fields an item's children stand for: a root's template's fields, else the field's own.
    [[nodiscard]] const TemplateFields* ChildFieldsOf(const QModelIndex& index) const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& index) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Node {
        const AppliedTemplate* app{};
        TemplateField* field{};
        Node* parent{};
        int row{};
        std::vector<std::unique_ptr<Node>> children; // made one by one as they are asked for
    };
    [[nodiscard]] Node* NodeOf(const QModelIndex& index) const;
    [[nodiscard]] Node* ChildOf(Node& node, int row) const;
    [[nodiscard]] static const TemplateFields& FieldsBelow(const Node& node);

    std::vector<std::unique_ptr<Node>> m_roots;
};

} // namespace HEXVIEW::INTERNAL
