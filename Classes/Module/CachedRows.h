// CachedRows: the rows of one cached table converted into a struct of typed values, converted
// again only after the table's cached rows have changed (CacheDAO::contentVersion), so the rules
// that read them on every tap and frame convert no text. Lookups by id find the first row of an
// id, as the cached table's own lookups do; an empty row keeps its place but has no id.
#pragma once

#include "Classes/Module/CacheDAO.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

template <typename Converted>
class CachedRows {
public:
    using Convert = Converted (*)(const Row&);
    explicit CachedRows(Convert convert) : convert_(convert) {}

    // The table's rows in cache order; pointers into them stay valid until the table changes.
    const std::vector<Converted>& rowsOf(const CacheDAO& table);
    // The first row of an id, or nullptr.
    const Converted* findById(const CacheDAO& table, int id);
    // The content version the rows were converted from.
    std::uint64_t versionOf(const CacheDAO& table);

private:
    void refresh(const CacheDAO& table);

    Convert convert_;
    bool converted_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t layoutVersion_ = 0;
    std::vector<Converted> rows_;
    std::unordered_map<int, std::size_t> firstRowOfId_;
};

// ---- definitions

template <typename Converted>
const std::vector<Converted>& CachedRows<Converted>::rowsOf(const CacheDAO& table) {
    refresh(table);
    return rows_;
}

template <typename Converted>
const Converted* CachedRows<Converted>::findById(const CacheDAO& table, int id) {
    refresh(table);
    const auto found = firstRowOfId_.find(id);
    return found == firstRowOfId_.end() ? nullptr : &rows_[found->second];
}

template <typename Converted>
std::uint64_t CachedRows<Converted>::versionOf(const CacheDAO& table) {
    refresh(table);
    return version_;
}

// Versions are unique across every table, so one number tells both the table and its content
// apart. While the layout is the one converted, only the rows written since are converted again.
template <typename Converted>
void CachedRows<Converted>::refresh(const CacheDAO& table) {
    if (converted_ && version_ == table.contentVersion()) {
        return;
    }
    if (converted_ && layoutVersion_ == table.layoutVersion()) {
        const RowList& rows = table.cachedRows();
        for (std::size_t position = 0; position < rows.size(); ++position) {
            if (table.rowVersion(position) > version_) {
                rows_[position] = convert_(rows[position]);
            }
        }
        version_ = table.contentVersion();
        return;
    }
    rows_.clear();
    firstRowOfId_.clear();
    for (const Row& row : table.cachedRows()) {
        rows_.push_back(convert_(row));
        if (!row.empty()) {
            firstRowOfId_.emplace(rows_.back().id, rows_.size() - 1);
        }
    }
    converted_ = true;
    version_ = table.contentVersion();
    layoutVersion_ = table.layoutVersion();
}
