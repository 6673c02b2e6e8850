#include "runtime/task_manager.h"

#include "platform/clock.h"

namespace Flarion
{

TaskManager::~TaskManager()
{
    RunTasks([](Task* task) { return task->Shutdown(); }, false);
}

void TaskManager::AddTask(Task* task, bool owned)
{
    if (!task)
        return;
    const int priority = task->GetPriority();
    TaskList::Iter it = tasks_.Begin();
    while (it && it->task->GetPriority() >= priority)
        ++it;
    tasks_.InsertBefore(it, TaskStruct{task, owned});
}

TaskManager::TaskList::Iter TaskManager::FindEntry(const Task* task)
{
    TaskList::Iter it = tasks_.Begin();
    while (it && it->task != task)
        ++it;
    return it;
}

bool TaskManager::RemoveTask(Task* task)
{
    TaskList::Iter it = FindEntry(task);
    if (!it)
        return false;
    if (running_ && it == running_)
    {
        runningRemoved_ = true;
        resumeAt_ = it.Next();
        running_ = TaskList::Iter();
    }
    else if (runningRemoved_ && it == resumeAt_)
    {
        resumeAt_ = it.Next();
    }
    tasks_.Remove(it);
    return true;
}

bool TaskManager::HasTask(const Task* task) const
{
    for (const TaskStruct& entry : tasks_)
        if (entry.task == task)
            return true;
    return false;
}

void TaskManager::Update()
{
    const float dt = CalcDt();
    lastDt_ = dt;
    UpdateTasks(dt);
}

float TaskManager::CalcDt()
{
    if (paused_)
        return 0.0f;
    const uint32_t now = Platform::TimeGetTime();
    const float dt = static_cast<float>(now - lastTime_) * 0.001f;
    if (dt > 0.0f)
    {
        lastTime_ = now;
        return dt < 1.0f ? dt : 1.0f;
    }
    return 0.0f;
}

void TaskManager::UpdateTasks(float dt)
{
    RunTasks([dt](Task* task) { return task->Update(dt); }, true);
}

template <typename Call>
void TaskManager::RunTasks(Call call, bool removeOnOne)
{
    // Only the main loop runs the tasks; a task that runs the manager from
    // inside its own call would pull the list out from under this walk.
    if (walking_)
        return;
    walking_ = true;

    TaskList::Iter it = tasks_.Begin();
    while (it)
    {
        const TaskStruct entry = *it;
        running_ = it;
        runningRemoved_ = false;
        const UpdateResult result = call(entry.task);
        const bool removes = result == TaskRemoveAndDelete || (removeOnOne && result == TaskRemove);

        if (runningRemoved_)
        {
            // The task took itself (or was taken) out during the call: the
            // entry is gone already. Deleting still follows the answer, as
            // long as nobody added the task back meanwhile.
            it = resumeAt_;
            if (result == TaskRemoveAndDelete && entry.owned && !HasTask(entry.task))
                delete entry.task;
            continue;
        }
        TaskList::Iter next = running_.Next();
        if (removes)
        {
            tasks_.Remove(running_);
            if (result == TaskRemoveAndDelete && entry.owned)
                delete entry.task;
        }
        it = next;
    }

    running_ = TaskList::Iter();
    resumeAt_ = TaskList::Iter();
    runningRemoved_ = false;
    walking_ = false;
}

} // namespace Flarion
