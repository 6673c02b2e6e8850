#pragma once

#include <cstdint>

#include "foundation/containers/chunk_list.h"
#include "platform/export.h"
#include "runtime/core/list_walk.h"

namespace Flarion
{

// The cooperative loop that drives everything time-dependent: once per frame
// it measures the elapsed time and calls every task, higher priorities first,
// equal priorities in the order they were added.
class FLARX_API TaskManager
{
public:
    enum UpdateResult : int32_t
    {
        TaskKeep = 0,
        // The task leaves the manager and lives on.
        TaskRemove = 1,
        // The task leaves the manager and is deleted when the manager owns it.
        TaskRemoveAndDelete = 2,
    };

    class FLARX_API Task
    {
    public:
        virtual ~Task() = default;
        virtual int GetPriority() const { return 0; }
        virtual UpdateResult Update(float dt) = 0;
        virtual UpdateResult Shutdown() { return TaskRemoveAndDelete; }
    };

    struct TaskStruct
    {
        Task* task = nullptr;
        bool owned = false;
        bool operator==(const TaskStruct& other) const { return task == other.task; }
    };

    using TaskList = ChunkList<TaskStruct, 10>;

    TaskManager() = default;
    // Shuts every task down: those answering TaskRemoveAndDelete leave (and
    // are deleted when owned); the others are forgotten.
    virtual ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Inserts in front of the first task of lower priority. Tasks may be
    // added and removed from inside a task's Update; one added behind the
    // running task runs in the same frame.
    void AddTask(Task* task, bool owned);
    // Removes the first entry holding the task, never deleting it.
    bool RemoveTask(Task* task);
    bool HasTask(const Task* task) const;
    const TaskList& GetTasks() const { return tasks_; }

    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

    // One frame: measure dt, then run the tasks with it.
    void Update();
    float GetLastDt() const { return lastDt_; }

protected:
    // Seconds since the last accepted frame from the millisecond clock,
    // clamped to 1; 0 while paused or within the same millisecond.
    float CalcDt();
    void UpdateTasks(float dt);

private:
    // Runs `call` on every entry in order. `call` answers what to do with the
    // entry; results other than 1 and 2 keep it. `removeOnOne` is false
    // during shut-down, where only 2 removes.
    template <typename Call>
    void RunTasks(Call call, bool removeOnOne);

    TaskList tasks_;
    float lastDt_ = 0.0f;
    uint32_t lastTime_ = 0;
    bool paused_ = false;
    ListWalk<TaskList> walk_;
};

} // namespace Flarion
