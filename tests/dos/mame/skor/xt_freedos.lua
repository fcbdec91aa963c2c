-- FreeDOS on the 8088 and V20 PCs: presses Enter at the BIOS's stop after
-- its self-test (the machine has no keyboard), and ends MAME once the batch's
-- end mark shows on the screen, saving the screen to ENDED_FILE; a run that
-- MAME stops first (at its emulated time limit) saves it to STOPPED_FILE.
local common = ...
local end_mark = common.setting("END_MARK")
local ended_file = common.setting("ENDED_FILE")
local stopped_file = common.setting("STOPPED_FILE")
local pressed, done = false, false

emu.register_periodic(common.guard(function()
  local memory = common.memory()
  if done or memory == nil then
    return
  end
  local text = common.screen(memory)
  if not pressed and text:find("Any Key", 1, true) then
    -- Enter into the BIOS's keyboard buffer: words from 41Eh, head and
    -- tail at 41Ah and 41Ch.
    memory:write_u16(0x41E, 0x1C0D)
    memory:write_u16(0x41A, 0x1E)
    memory:write_u16(0x41C, 0x20)
    pressed = true
  end
  if text:find(end_mark, 1, true) then
    done = true
    common.write_file(ended_file, text)
    manager.machine:exit()
  end
end))

emu.register_stop(common.guard(function()
  local memory = common.memory()
  if not done and memory ~= nil then
    common.write_file(stopped_file, common.screen(memory))
  end
end))
