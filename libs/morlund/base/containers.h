// The library's array, ordered map and ordered set. They take no locks and do not check indexes.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace MorlundS301 {

template <class T>
class SIArray {
public:
    static constexpr int kChooseGrowth = -1;

    SIArray() = default;
    SIArray(std::initializer_list<T> elements) : m_elements(elements) {}
    virtual ~SIArray() = default;

    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_elements.empty(); }

    T GetAt(int index) const { return m_elements[index]; }
    T operator[](int index) const { return GetAt(index); }
    T& ElementAt(int index) { return m_elements[index]; }
    const T& ElementAt(int index) const { return m_elements[index]; }
    void SetAt(int index, const T& value) { m_elements[index] = value; }

    // Returns the index of the new element.
    int Add(const T& value) {
        m_elements.push_back(value);
        return GetUpperBound();
    }

    void RemoveAt(int index, int count = 1) { m_elements.erase(begin() + index, begin() + index + count); }
    void RemoveAll() { m_elements.clear(); }

    // Storage that runs out grows by at least `growBy` elements.
    void SetSize(int size, int growBy = kChooseGrowth) {
        const auto wanted = static_cast<std::size_t>(size);
        if (wanted > m_elements.max_size())
            throw std::length_error("vector<T> too long");
        if (!IsEmpty() && wanted > m_elements.capacity()) {
            const int step = growBy < 0 ? std::clamp(GetSize() / 8, kLeastGrowth, kMostGrowth) : growBy;
            m_elements.reserve(
                std::max(wanted, std::min(m_elements.capacity() + step, m_elements.max_size())));
        }
        m_elements.resize(wanted);
    }

    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    static constexpr int kLeastGrowth = 4;
    static constexpr int kMostGrowth = 1024;

    std::vector<T> m_elements;
};

namespace detail {

// What the map and the set have in common.
template <class Tree>
class OrderedContainer {
public:
    // Walks the entries in key order.
    class Iterator {
    public:
        explicit Iterator(const OrderedContainer& owner) : m_current(owner.begin()), m_end(owner.end()) {}

        bool AtEnd() const { return m_current == m_end; }

        Iterator& operator++() {
            ++m_current;
            return *this;
        }

        auto GetValue() const {
            if constexpr (requires { typename Tree::mapped_type; })
                return m_current->second;
            else
                return *m_current;
        }

    private:
        typename Tree::const_iterator m_current;
        typename Tree::const_iterator m_end;
    };

    int GetCount() const { return static_cast<int>(m_tree.size()); }
    bool IsEmpty() const { return m_tree.empty(); }

    // False when the key is absent.
    bool RemoveKey(const typename Tree::key_type& key) { return m_tree.erase(key) != 0; }
    void RemoveAll() { m_tree.clear(); }

    typename Tree::const_iterator begin() const { return m_tree.begin(); }
    typename Tree::const_iterator end() const { return m_tree.end(); }

protected:
    // Nothing is deleted through this part: the map and the set have the one virtual destructor.
    ~OrderedContainer() = default;

    Tree m_tree;
};

}  // namespace detail

template <class K, class V>
class SIMap : public detail::OrderedContainer<std::map<K, V>> {
public:
    virtual ~SIMap() = default;

    // Leaves `value` alone when the key is absent.
    bool Lookup(const K& key, V& value) const {
        const auto found = this->m_tree.find(key);
        if (found == this->m_tree.end())
            return false;
        value = found->second;
        return true;
    }

    void SetAt(const K& key, const V& value) { this->m_tree.insert_or_assign(key, value); }
};

template <class T>
class SISet : public detail::OrderedContainer<std::set<T>> {
public:
    virtual ~SISet() = default;

    bool Lookup(const T& value) const { return this->m_tree.contains(value); }

    // False when the value is there already.
    bool Add(const T& value) { return this->m_tree.insert(value).second; }
};

}  // namespace MorlundS301
