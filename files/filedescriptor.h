#pragma once

// Owns one open file descriptor and closes it on every path. A descriptor below 0 stands
// for none: the open that should have given it failed.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor) : FDescriptor(descriptor) {}
    TFileDescriptor(TFileDescriptor&& other) noexcept;
    TFileDescriptor& operator=(TFileDescriptor&&) = delete;
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor();

    int Get() const { return FDescriptor; }

    // Closes now, so that a failing close (a late write error) can be reported; on false,
    // errno tells why.
    bool Close();

    // Gives the descriptor up to a new owner, which closes it.
    int Release();

private:
    int FDescriptor;
};
