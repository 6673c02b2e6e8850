#include "runtime/core/task_manager.h"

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

bool TaskManager::RemoveTask(Task* task)
{
    TaskList::Iter it = tasks_.Find(TaskStruct{task, false});
    if (!it)
        return false;
    walk_.BeforeRemove(it);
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
    // Only the main loop runs the tasks: the walk refuses a task that runs
    // the manager from inside its own call.
    walk_.Run(tasks_,
              [&](const TaskStruct& entry)
              {
                  const UpdateResult result = call(entry.task);
                  // Answering 2 deletes an owned task. One that took itself
                  // (or was taken) out during the call has left the list
                  // already, and is deleted unless it was added back since.
                  if (result == TaskRemoveAndDelete && entry.owned &&
                      (walk_.IsVisitedListed() || !HasTask(entry.task)))
                      delete entry.task;
                  return result == TaskRemoveAndDelete || (removeOnOne && result == TaskRemove);
              });
}

} // namespace Flarion
