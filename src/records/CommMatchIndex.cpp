/*
 * Keeps the duplicate test's index: each stored record sits in m_slots by position with the hash
 * it was filed under, and m_buckets maps each hash to the ascending positions filed there. Append,
 * Refile and RemoveLast keep slots and buckets in step, and order or undo their steps so that a
 * failed allocation leaves both as they were. Find hashes an incoming record by the same rule as
 * stored ones and walks only its bucket, rebuilding each candidate's key text to tell a real match
 * from a hash collision. Group copies one bucket into a separate index, so previews can run on
 * that group alone.
 */
#include "records/CommMatchIndex.h"

#include "records/CommFieldMatch.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <utility>

namespace {

// Used only for records whose text keys are all empty, to fold the hash of their compared content
// into the hash of their key.
std::uint64_t CombineHashes(std::uint64_t nFirst, std::uint64_t nSecond)
{
    return nFirst ^ (nSecond + 0x9e3779b97f4a7c15ULL + (nFirst << 6) + (nFirst >> 2));
}

}  // namespace

std::uint64_t CommDefaultKeyHash(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}

CommMatchIndex::CommMatchIndex(std::vector<const CommFieldRow*> keyRows, std::vector<const CommFieldRow*> compareRows)
    : m_keyRows(std::move(keyRows)), m_compareRows(std::move(compareRows))
{
}

bool CommMatchIndex::UseHash(CommKeyHash hash)
{
    // Changing the hash while records are filed would leave them under hashes Find no longer
    // computes, which is why it is refused then.
    if (!m_slots.empty() || hash == nullptr)
        return false;
    m_hash = hash;
    return true;
}

bool CommMatchIndex::Append(void* pRec)
{
    // Positions are kept as uint32_t, so the list is capped at that type's maximum.
    if (m_slots.size() >= std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto nPosition = static_cast<std::uint32_t>(m_slots.size());
    std::uint64_t nHash = 0;
    try {
        // Both the hashing and the push can allocate; failing here leaves nothing filed.
        nHash = FilingHash(pRec, CommTextKeysEmpty(m_keyRows, pRec), m_storedKey, m_contentKey);
        m_slots.push_back({pRec, nHash});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The slot is already pushed, so it is popped again to keep m_slots and m_buckets in step.
    if (!FileUnder(nHash, nPosition)) {
        m_slots.pop_back();
        return false;
    }
    return true;
}

void CommMatchIndex::RemoveLast()
{
    if (m_slots.empty())
        return;
    // The record filed last has the highest position, so removing it shifts no other record's
    // position.
    Unfile(m_slots.back().nHash, static_cast<std::uint32_t>(m_slots.size() - 1));
    m_slots.pop_back();
}

bool CommMatchIndex::Refile(std::size_t nPosition, const void* pNewContent)
{
    if (nPosition >= m_slots.size() || pNewContent == nullptr)
        return false;
    std::uint64_t nHash = 0;
    try {
        nHash = FilingHash(pNewContent, CommTextKeysEmpty(m_keyRows, pNewContent), m_storedKey, m_contentKey);
    } catch (const std::bad_alloc&) {
        return false;
    }
    Slot& slot = m_slots[nPosition];
    // When the hash is unchanged, the record stays where it is in its bucket.
    if (nHash == slot.nHash)
        return true;
    const auto nFiledPosition = static_cast<std::uint32_t>(nPosition);
    // Filing under the new hash before leaving the old one means a failed allocation leaves the
    // record still findable under its old hash.
    if (!FileUnder(nHash, nFiledPosition))
        return false;
    Unfile(slot.nHash, nFiledPosition);
    slot.nHash = nHash;
    return true;
}

bool CommMatchIndex::Substitute(std::size_t nPosition, void* pRec)
{
    // The slot's pointer is swapped only after Refile has filed pRec's content.
    if (!Refile(nPosition, pRec))
        return false;
    m_slots[nPosition].pRec = pRec;
    return true;
}

void CommMatchIndex::Clear()
{
    // Assigning fresh containers gives their memory back, where clear() could keep it.
    m_slots = {};
    m_buckets = {};
}

void* CommMatchIndex::At(std::size_t nPosition) const
{
    return nPosition < m_slots.size() ? m_slots[nPosition].pRec : nullptr;
}

CommMatch CommMatchIndex::Find(const void* pRec)
{
    const bool bEmptyKey = CommTextKeysEmpty(m_keyRows, pRec);
    // Uses the same rule as stored records, and leaves pRec's key text in m_incomingKey for the
    // comparisons below.
    const auto bucket = m_buckets.find(FilingHash(pRec, bEmptyKey, m_incomingKey, m_contentKey));
    if (bucket == m_buckets.end())
        return {kMatchNone, m_slots.size()};

    std::optional<std::size_t> lastKeyMatch;
    for (const std::uint32_t nPosition : bucket->second) {
        const void* pStored = m_slots[nPosition].pRec;
        if (pStored == pRec)
            return {kMatchIdentical, nPosition};
        // With no key rows, only pRec itself can be found.
        if (m_keyRows.empty())
            continue;
        // Other keys share a bucket only when their hashes collide.
        CommMakeMatchKey(m_keyRows, pStored, m_storedKey);
        if (m_storedKey != m_incomingKey)
            continue;
        if (CommFieldsEqual(m_compareRows, pStored, pRec))
            return {kMatchIdentical, nPosition};
        // Later positions replace earlier ones, so the last one of equal key is reported. For
        // example, with positions 2 and 5 both holding the same key but other content, the answer
        // is kMatchSameKey with 5.
        if (!bEmptyKey)
            lastKeyMatch = nPosition;
    }
    if (lastKeyMatch)
        return {kMatchSameKey, *lastKeyMatch};
    return {kMatchNone, m_slots.size()};
}

std::uint64_t CommMatchIndex::GroupOf(const void* pRec) const
{
    std::string key;
    std::string content;
    // Uses local buffers because this method is const and must not touch the reused key members.
    return FilingHash(pRec, CommTextKeysEmpty(m_keyRows, pRec), key, content);
}

CommMatchIndex CommMatchIndex::Group(std::uint64_t nHash) const
{
    CommMatchIndex group(m_keyRows, m_compareRows);
    group.m_hash = m_hash;
    const auto bucket = m_buckets.find(nHash);
    if (bucket == m_buckets.end())
        return group;
    // The copied records get new positions 0, 1 and so on in bucket order. For example, bucket {3,
    // 7} becomes positions 0 and 1, which GroupPositions maps back.
    Positions& positions = group.m_buckets[nHash];
    for (const std::uint32_t nPosition : bucket->second) {
        positions.push_back(static_cast<std::uint32_t>(group.m_slots.size()));
        group.m_slots.push_back(m_slots[nPosition]);
    }
    return group;
}

std::vector<std::size_t> CommMatchIndex::GroupPositions(std::uint64_t nHash) const
{
    std::vector<std::size_t> positions;
    if (const auto bucket = m_buckets.find(nHash); bucket != m_buckets.end())
        positions.assign(bucket->second.begin(), bucket->second.end());
    return positions;
}

bool CommMatchIndex::Identical(const void* pRec1, const void* pRec2) const
{
    // Unlike Find, the key rows are compared field by field rather than through their normalised
    // key text.
    return CommFieldsEqual(m_keyRows, pRec1, pRec2) && CommFieldsEqual(m_compareRows, pRec1, pRec2);
}

std::uint64_t CommMatchIndex::FilingHash(const void* pRec, bool bEmptyKey, std::string& key, std::string& content) const
{
    CommMakeMatchKey(m_keyRows, pRec, key);
    const std::uint64_t nKeyHash = m_hash(key);
    if (!bEmptyKey)
        return nKeyHash;
    // A record without key text only ever matches an identical one, so filing such
    // records by their compared content as well keeps them from piling up in one bucket.
    CommMakeMatchKey(m_compareRows, pRec, content);
    return CombineHashes(nKeyHash, m_hash(content));
}

bool CommMatchIndex::FileUnder(std::uint64_t nHash, std::uint32_t nPosition)
{
    Positions* pPositions = nullptr;
    try {
        pPositions = &m_buckets[nHash];
        // Inserting at the lower bound keeps positions ascending. Append's position is the largest
        // so far and lands at the end, while Refile may insert into the middle.
        pPositions->insert(std::lower_bound(pPositions->begin(), pPositions->end(), nPosition), nPosition);
    } catch (const std::bad_alloc&) {
        // A bucket made for this position alone goes again.
        if (pPositions != nullptr && pPositions->empty())
            m_buckets.erase(nHash);
        return false;
    }
    return true;
}

void CommMatchIndex::Unfile(std::uint64_t nHash, std::uint32_t nPosition)
{
    const auto bucket = m_buckets.find(nHash);
    if (bucket == m_buckets.end())
        return;
    Positions& positions = bucket->second;
    const auto it = std::lower_bound(positions.begin(), positions.end(), nPosition);
    // A position that is not in the bucket is left alone.
    if (it != positions.end() && *it == nPosition)
        positions.erase(it);
    // Empty buckets are erased so the map keeps no hash that no record is filed under.
    if (positions.empty())
        m_buckets.erase(bucket);
}
