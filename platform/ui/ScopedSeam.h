#pragma once
// Base of the test seams (message-box responder, file-dialog script, modal hooks, shell and hot-key
// recorders): constructing one makes it the current answer of its service, destroying it restores
// the one before. Seams are installed and used on the UI thread.
namespace tarvix {

template <class T>
class ScopedSeam {
public:
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

    static T* current() { return s_current; }

protected:
    ScopedSeam()
        : m_previous(s_current)
    {
        s_current = static_cast<T*>(this);
    }
    ~ScopedSeam() { s_current = m_previous; }

private:
    T* m_previous;
    static inline T* s_current = nullptr;
};

} // namespace tarvix
