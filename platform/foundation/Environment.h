#pragma once
// The process's shared dependencies in one swappable value.
//
// Every process-wide instance (the main run loop, user defaults, the file manager's app home, the bundle, the
// application, the notification centre, the worker thread of the network, the screen and keyboard, the SDK
// stand-ins, and the app's own shared settings) lives in the current environment, created on first use from its
// default constructor. A test pushes a fresh environment (EnvironmentScope) in its set-up; everything it touches is
// then created fresh, and popping the scope in the tear-down destroys it all and brings back the environment that
// was current before, untouched.
//
// The members, by the type that is their key (each a named type; a .cpp's private settings get a struct named
// after their owner):
//   foundation  RunLoop, UserDefaults, FileManagerState (the app home), Bundle, Application, NotificationCenter,
//               VirtualEpoch (Date), DateFormatterDefaults, UserDefaultsSuites
//   net         TransferWorker, ReachabilityState
//   ui          Screen, Keyboard, FirstResponderSlot (Responder), DisplayMarks (what the window must draw again),
//               AlertQueue, TabBarItemAppearance, RadioGroups, NamedImageCache, BlockAnimationState,
//               WebViewFetcherSlot
//   media       ImageLoader, DecoderQueue
//   sdk         SdkCallLog, VideoSettings, VideoDownloadDirectory, MapManagerSwitches, CommerceSdkSwitches
//   app         AppConfigOverrides, ZPWUserInfoManagerShared, ZPWLoading, NetStatusHelperSlot, TabBarFactorySlot,
//               RootScreenFactorySlot
// Five things stay process-wide outside it, each saying why in its header: the text context (TextContext), the
// bundle's launch info (Bundle), the log's captures (Log), the class registry (Object) and the audio output
// (AudioOutput). Add a new member to this list.
//
// Adding a member (platform or app, any layer):
//   1. Put the shared state in a default-constructible type; its default state is what a fresh process sees.
//      State that is not a class of its own (a few settings of a .cpp file) goes into a small struct there.
//   2. Read it through `platform::Environment::current().get<T>()`, typically from the type's own `shared()`:
//          Foo& Foo::shared() { return platform::Environment::current().get<Foo>(); }
//   3. That is all: no reset or "for testing" hook. Each pushed environment has its own Foo, and tests see the
//      defaults. Members are destroyed in the reverse order of their creation, so a member that uses another
//      in its destructor reads it in its constructor first (as the network worker does with the run loop).
//      A member that may be released after another one it uses is gone (a download that the image loader
//      cancels when it ends) keeps that one weakly (share()) and does without it when the lock fails.
//
// Nothing is made while an environment is being destroyed: a get() of a member that is already gone then
// reports the fault and ends the process, as any use of a destroyed object would, but at once and by name.
//
// get() is safe from any thread; pushing and popping are for the main thread, between tests.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {

class Environment {
public:
    Environment();
    // Destroys the members in the reverse order of their creation (see EnvironmentScope for the order of events).
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The environment code reads: the innermost pushed one, else the process's own.
    static Environment& current();

    // This environment's T, made with T's default constructor on first use.
    template <class T>
    T& get() {
        const std::size_t slot = slotOf<T>();
        if (void* member = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(member);
        return *static_cast<T*>(
            create(slot, typeid(T).name(), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }));
    }

    // This environment's T as a shared pointer, made on first use like get(). For a holder that may be released
    // after T during the environment's teardown: it keeps the pointer weakly, and a lock that fails means T is
    // gone (with whatever T held).
    template <class T>
    std::shared_ptr<T> share() {
        get<T>();
        return std::static_pointer_cast<T>(member(slotOf<T>()));
    }

    // As get(), except while the environment is being destroyed: a member that is already gone is not made again
    // and the answer is nullptr. For work that may be skipped once everything ends (marking the display of a window
    // that will not draw again).
    template <class T>
    T* getUnlessEnding() {
        if (void* member = slots_[slotOf<T>()].load(std::memory_order_acquire)) return static_cast<T*>(member);
        if (isEnding()) return nullptr;
        return &get<T>();
    }
    // Whether the members are being destroyed now.
    bool isEnding() const;

    // How many members were made so far.
    std::size_t memberCount() const;

    // Destroys every member now, newest first; the app does this before it returns from main, while the
    // libraries its members use are still whole (the process's own environment would otherwise end among the
    // static destructors). The environment can be used again afterwards.
    void destroyMembers();

private:
    friend class EnvironmentScope;
    using Factory = std::shared_ptr<void> (*)();
    static constexpr std::size_t kMaxMembers = 256;

    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }
    static std::size_t nextSlot();
    // Makes `environment` the current one, remembering the one before; pop() brings that one back.
    static void push(Environment& environment);
    static void pop(Environment& environment);
    void* create(std::size_t slot, const char* typeName, Factory factory);
    std::shared_ptr<void> member(std::size_t slot) const;

    mutable std::recursive_mutex mutex_;  // creation only: a member's constructor may read other members
    std::array<std::atomic<void*>, kMaxMembers> slots_{};
    struct Member {
        std::size_t slot;
        std::shared_ptr<void> object;
    };
    std::vector<Member> members_;  // in creation order
    bool destroying_ = false;      // under mutex_
    Environment* previous_ = nullptr;
};

// Pushes a fresh environment for its lifetime: the main run loop on a virtual clock starting at 0 and, unless
// asked otherwise, a new empty app home in the temporary directory. The destructor destroys every member while
// the environment is still current (destructors that reach for a shared instance find this environment's),
// removes the app home and makes the previous environment current again.
class EnvironmentScope {
public:
    struct Options {
        bool virtualClock = true;
        bool temporaryHome = true;
    };
    EnvironmentScope();
    explicit EnvironmentScope(Options options);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    Environment& environment() { return *environment_; }
    // The app home made for this scope; empty when none was asked for.
    const std::string& home() const { return home_; }

private:
    std::unique_ptr<Environment> environment_;
    std::string home_;
};

}  // namespace platform
