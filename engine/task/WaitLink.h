#pragma once
// WaitLink: one link of an intrusive, circular, doubly linked list. The scheduler keeps its waits
// in such lists so that a wait costs no allocation and can leave its list in O(1) from its own
// destructor, whichever list it is in at the time. A link whose neighbours point at itself is the
// head of a list (`MakeHead`); a link with no neighbours is in no list. Links are neither copied
// nor moved: the neighbours hold their address. Main thread only.

namespace engine {

class WaitLink {
public:
    WaitLink() noexcept = default;
    WaitLink(const WaitLink&) = delete;
    WaitLink& operator=(const WaitLink&) = delete;
    // A link must leave its list before it dies; owners call Unlink in their destructor.
    ~WaitLink() = default;

    // Turns this link into the head of an empty list.
    void MakeHead() noexcept { prev_ = next_ = this; }
    bool IsEmptyHead() const noexcept { return next_ == this; }

    bool IsLinked() const noexcept { return next_ != nullptr; }

    // Appends `link` (which must be in no list) at the end of the list this head starts.
    void PushBack(WaitLink& link) noexcept {
        link.prev_ = prev_;
        link.next_ = this;
        prev_->next_ = &link;
        prev_ = &link;
    }

    // The first link after this head; the head itself when the list is empty.
    WaitLink* Front() const noexcept { return next_; }
    // The following link; the head after the last link.
    WaitLink* Next() const noexcept { return next_; }

    // Moves every link of this list to the end of `head`'s list, keeping their order.
    void MoveAllTo(WaitLink& head) noexcept {
        if (IsEmptyHead()) return;
        WaitLink* first = next_;
        WaitLink* last = prev_;
        first->prev_ = head.prev_;
        last->next_ = &head;
        head.prev_->next_ = first;
        head.prev_ = last;
        MakeHead();
    }

    // Leaves the current list; does nothing when in none, so it is safe to call twice.
    void Unlink() noexcept {
        if (!next_) return;
        prev_->next_ = next_;
        next_->prev_ = prev_;
        prev_ = next_ = nullptr;
    }

private:
    WaitLink* prev_ = nullptr;
    WaitLink* next_ = nullptr;
};

}  // namespace engine
