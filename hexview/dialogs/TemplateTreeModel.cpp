#include "hexview/dialogs/TemplateTreeModel.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {

TemplateTreeModel::TemplateTreeModel(const CHexTemplates& store, QObject* parent)
    : QAbstractItemModel(parent)
{
    for (const auto& app : store.Applications()) {
        const int row = static_cast<int>(m_roots.size());
        m_roots.push_back(std::make_unique<Node>(Node{app.get(), nullptr, nullptr, row, {}}));
    }
}

TemplateTreeModel::~TemplateTreeModel() = default;

void TemplateTreeModel::AddApplication(const AppliedTemplate& app)
{
    const int row = static_cast<int>(m_roots.size());
    beginInsertRows({}, row, row);
    m_roots.push_back(std::make_unique<Node>(Node{&app, nullptr, nullptr, row, {}}));
    endInsertRows();
}

void TemplateTreeModel::RemoveApplication(const AppliedTemplate& app)
{
    const auto it = std::find_if(m_roots.begin(), m_roots.end(), [&app](const auto& n) { return n->app == &app; });
    if (it == m_roots.end())
        return;
    const int row = static_cast<int>(it - m_roots.begin());
    beginRemoveRows({}, row, row);
    m_roots.erase(it);
    for (std::size_t i = static_cast<std::size_t>(row); i < m_roots.size(); ++i)
        m_roots[i]->row = static_cast<int>(i);
    endRemoveRows();
}

TemplateTreeModel::Node* TemplateTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

const TemplateFields& TemplateTreeModel::FieldsBelow(const Node& node)
{
    return node.field != nullptr ? node.field->children : node.app->templ->fields;
}

TemplateTreeModel::Node* TemplateTreeModel::ChildOf(Node& node, int row) const
{
    const TemplateFields& fields = FieldsBelow(node);
    if (row < 0 || static_cast<std::size_t>(row) >= fields.size())
        return nullptr;
    if (node.children.empty())
        node.children.resize(fields.size());
    auto& child = node.children[static_cast<std::size_t>(row)];
    if (!child)
        child = std::make_unique<Node>(Node{node.app, fields[static_cast<std::size_t>(row)].get(), &node, row, {}});
    return child.get();
}

const AppliedTemplate* TemplateTreeModel::ApplicationOf(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    return node != nullptr ? node->app : nullptr;
}

TemplateField* TemplateTreeModel::FieldOf(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    return node != nullptr ? node->field : nullptr;
}

const TemplateFields* TemplateTreeModel::ChildFieldsOf(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    return node != nullptr ? &FieldsBelow(*node) : nullptr;
}

QModelIndex TemplateTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    Node* node = nullptr;
    if (Node* up = NodeOf(parent))
        node = ChildOf(*up, row);
    else if (static_cast<std::size_t>(row) < m_roots.size())
        node = m_roots[static_cast<std::size_t>(row)].get();
    return node != nullptr ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex TemplateTreeModel::parent(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    if (node == nullptr || node->parent == nullptr)
        return {};
    return createIndex(node->parent->row, 0, node->parent);
}

int TemplateTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const Node* node = NodeOf(parent);
    return static_cast<int>(node != nullptr ? FieldsBelow(*node).size() : m_roots.size());
}

int TemplateTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TemplateTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = NodeOf(index);
    if (node == nullptr || role != Qt::DisplayRole)
        return {};
    return QString::fromStdU16String(node->field != nullptr ? node->field->name : node->app->templ->name);
}

} // namespace HEXVIEW::INTERNAL
