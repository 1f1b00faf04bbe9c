#pragma once

#include "Item/DropItem.h"

namespace Item {

// Experience: credited to the level, shown by no text.
class ExpBallItem : public DropItem {
public:
    void FlyOver(BFN value) override;
};

// Stored souls: usable after the next reincarnation.
class SoulItem : public DropItem {
public:
    void FlyOver(BFN value) override;
};

class RuneFragmentItem : public DropItem {
public:
    void FlyOver(BFN value) override;
};

class OriginalRunesItem : public DropItem {
public:
    void FlyOver(BFN value) override;
};

class DiamondItem : public DropItem {
public:
    void FlyOver(BFN value) override;
};

}  // namespace Item
