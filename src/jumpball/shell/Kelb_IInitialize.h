#pragma once

namespace pa::jumpball {

/// Set-up and tear-down shared by the family's singletons and panels.
class Kelb_IInitialize {
public:
    virtual ~Kelb_IInitialize() = default;
    virtual void Initialize() = 0;
    virtual void UnInitialize() = 0;
};

}  // namespace pa::jumpball
