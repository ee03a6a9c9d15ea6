/*
 * Holds the texts of PostScript objects in blocks and keeps their estimated cost within one budget
 * for the run. A block charges its cost when made, adjusts it as its text changes and refunds it
 * when destroyed. Texts may be shared between blocks, so writing first makes a private copy.
 */
#include "kvr/eps_import/ps_objects.h"

#include <algorithm>
#include <new>

namespace kvr::ps {

namespace {

size_t gMemoryHeld = 0;

// What a block of n characters costs: its text and its bookkeeping.
size_t BlockCost(size_t length) { return length + sizeof(TextBlock) + 32; }

uint16_t LengthWordOf(std::string_view text) {
    return static_cast<uint16_t>(text.size() > 0xFFFF ? 0xFFFF : text.size());
}

}  // namespace

void ChargeMemory(size_t bytes) {
    // gMemoryHeld never exceeds the budget, so this subtraction cannot wrap, whereas adding bytes
    // to the total could.
    if (bytes > kRunMemoryBudget - gMemoryHeld) throw std::bad_alloc();
    gMemoryHeld += bytes;
}

// Stops at zero, because a block that outlives ResetMemoryBudget refunds a charge that is no
// longer counted.
void RefundMemory(size_t bytes) { gMemoryHeld = bytes > gMemoryHeld ? 0 : gMemoryHeld - bytes; }

size_t MemoryHeld() { return gMemoryHeld; }

void CheckMemoryFor(size_t bytes) {
    if (bytes > kRunMemoryBudget - gMemoryHeld) throw std::bad_alloc();
}

void ResetMemoryBudget() { gMemoryHeld = 0; }

TextBlock::TextBlock(std::string_view text, uint16_t lengthWord)
    : lengthWord_(lengthWord), charged_(BlockCost(text.size())) {
    ChargeMemory(charged_);
    try {
        text_ = std::make_shared<std::string>(text);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the charge is returned here.
        RefundMemory(charged_);
        throw;
    }
}

// Each block is charged for the whole text, even when other blocks share it.
TextBlock::TextBlock(std::shared_ptr<std::string> text, std::shared_ptr<CodeCache> cache)
    : text_(std::move(text)),
      cache_(std::move(cache)),
      lengthWord_(LengthWordOf(*text_)),
      charged_(BlockCost(text_->size())) {
    ChargeMemory(charged_);
}

TextBlock::~TextBlock() { RefundMemory(charged_); }

CodeCache& TextBlock::Cache() const {
    if (!cache_) cache_ = std::make_shared<CodeCache>();
    return *cache_;
}

// The cache goes too, since code compiled from the old text would no longer match what the caller
// writes.
std::string& TextBlock::Writable() {
    if (text_.use_count() > 1) text_ = std::make_shared<std::string>(*text_);
    cache_.reset();
    return *text_;
}

void TextBlock::Assign(std::string_view text) {
    const size_t cost = BlockCost(text.size());
    if (cost > charged_)
        ChargeMemory(cost - charged_);
    else
        RefundMemory(charged_ - cost);
    charged_ = cost;
    if (text_.use_count() > 1)
        text_ = std::make_shared<std::string>(text);
    else
        text_->assign(text);
    cache_.reset();
    lengthWord_ = LengthWordOf(*text_);
}

void TextBlock::Overwrite(size_t offset, std::string_view bytes) {
    std::string& text = Writable();
    // An offset past the end appends. Writing "XYZ" at 3 into "abcde" gives end 6, so the text
    // grows by one and becomes "abcXYZ".
    if (offset > text.size()) offset = text.size();
    const size_t end = offset + bytes.size();
    if (end > text.size()) {
        const size_t cost = BlockCost(end);
        if (cost > charged_) ChargeMemory(cost - charged_);
        charged_ = std::max(charged_, cost);
        text.resize(end);
    }
    text.replace(offset, bytes.size(), bytes);
}

Block MakeBlock(std::string_view text) { return MakeBlock(text, LengthWordOf(text)); }

Block MakeBlock(std::string_view text, uint16_t lengthWord) { return std::make_shared<TextBlock>(text, lengthWord); }

Block MakeSharedBlock(std::shared_ptr<std::string> text, std::shared_ptr<CodeCache> cache) {
    return std::make_shared<TextBlock>(std::move(text), std::move(cache));
}

}  // namespace kvr::ps
