#pragma once
// Chooses the next clip of a sound from its entries. Each draw is accepted with the
// entry's chance; a pick gives up after a bounded number of draws and keeps the last.

#include <cstdint>
#include <memory>

#include "audio/sounds/ClipEntry.h"

namespace skarvel {

class ClipPicker : public std::enable_shared_from_this<ClipPicker> {
public:
    /// Draws per pick before the picker gives up.
    static constexpr int32_t MaxDraws = 50;

    explicit ClipPicker(const ClipList* items) : items_(items) {}
    virtual ~ClipPicker() = default;

    /// The list picked from: the settings' own list, not a copy; none picks nothing.
    const ClipList* Items() const { return items_; }
    void set_Items(const ClipList* value) { items_ = value; }
    /// The last accepted entry (or the last draw of a pick that gave up).
    const std::shared_ptr<ClipEntry>& Current() const { return current_; }

    /// Picks the next entry into Current; false when there is none.
    bool MoveNext();

protected:
    /// The kind's next draw.
    virtual std::shared_ptr<ClipEntry> NextDraw() = 0;
    /// Whether a draw counts as refused before its chance is tested.
    virtual bool Repeats(const std::shared_ptr<ClipEntry>&) const { return false; }
    /// Called with each accepted draw.
    virtual void Accepted(const std::shared_ptr<ClipEntry>&) {}

    int32_t Count() const { return items_ ? static_cast<int32_t>(items_->size()) : 0; }
    const std::shared_ptr<ClipEntry>& At(int32_t index) const { return (*items_)[static_cast<size_t>(index)]; }

private:
    const ClipList* items_;
    std::shared_ptr<ClipEntry> current_;
};

/// The entries in list order, wrapping round; every draw advances, accepted or not.
class SequentialClipPicker final : public ClipPicker {
public:
    using ClipPicker::ClipPicker;

protected:
    std::shared_ptr<ClipEntry> NextDraw() override;

private:
    int32_t next_ = 0;
};

/// A uniformly random entry.
class RandomClipPicker final : public ClipPicker {
public:
    using ClipPicker::ClipPicker;

protected:
    std::shared_ptr<ClipEntry> NextDraw() override;
};

/// A uniformly random entry unequal (as a record) to the one accepted before.
class NoRepeatClipPicker final : public ClipPicker {
public:
    using ClipPicker::ClipPicker;

protected:
    std::shared_ptr<ClipEntry> NextDraw() override;
    bool Repeats(const std::shared_ptr<ClipEntry>& draw) const override;
    void Accepted(const std::shared_ptr<ClipEntry>& draw) override { last_ = draw; }

private:
    std::shared_ptr<ClipEntry> last_;
};

/// Always the first entry.
class FirstClipPicker final : public ClipPicker {
public:
    using ClipPicker::ClipPicker;

protected:
    std::shared_ptr<ClipEntry> NextDraw() override { return At(0); }
};

} // namespace skarvel
