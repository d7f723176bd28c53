#pragma once

#include "hexview/core/HexTemplates.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace hextest {

inline QString TemplateFixture(const char* name)
{
    return QStringLiteral(TARVIX_FIXTURES "/templates/") + QString::fromLatin1(name);
}

// The field reached from the template's top level by child indexes: {2, 0} is the first child of
// the third top-level field.
inline const HEXVIEW::TemplateField& FieldAt(const HEXVIEW::TemplateDef& def, std::initializer_list<std::size_t> path)
{
    const HEXVIEW::TemplateFields* level = &def.fields;
    const HEXVIEW::TemplateField* f = nullptr;
    for (const std::size_t i : path) {
        f = level->at(i).get();
        level = &f->children;
    }
    return *f;
}

inline std::string Name(const HEXVIEW::TemplateField& f)
{
    return QString::fromStdU16String(f.name).toStdString();
}

// Checks the tree's invariants: children lie back to back from their parent's offset, sizes add
// up, parents and owners point where they should, and the leaves tile [0, size).
inline void ExpectWellFormed(const HEXVIEW::TemplateDef& def)
{
    std::int64_t next = 0;
    const auto walk = [&](auto& self, const HEXVIEW::TemplateFields& fields, const HEXVIEW::TemplateField* parent,
                          std::int64_t start) -> std::int64_t {
        std::int64_t at = start;
        for (const auto& f : fields) {
            EXPECT_EQ(f->offset, at) << Name(*f);
            EXPECT_EQ(f->parent, parent) << Name(*f);
            EXPECT_EQ(f->owner, &def) << Name(*f);
            if (f->IsLeaf()) {
                EXPECT_EQ(f->offset, next) << Name(*f);
                next += f->size;
            } else {
                EXPECT_EQ(self(self, f->children, f.get(), at), at + f->size) << Name(*f);
            }
            at += f->size;
        }
        return at;
    };
    EXPECT_EQ(walk(walk, def.fields, nullptr, 0), def.size);
    EXPECT_EQ(next, def.size);
}

} // namespace hextest
