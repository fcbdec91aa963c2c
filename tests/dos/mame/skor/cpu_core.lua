-- A .COM on a bare CPU core with the stand-in BIOS: copies PROGRAM_FILE to
-- PROGRAM_ADDRESS once the stand-in writes READY_WORD at READY_ADDRESS, then
-- GO_WORD at GO_ADDRESS to start it. Once the byte at STATE_ADDRESS is not
-- zero (the program has ended), or when MAME stops, the RESULTS_SIZE bytes
-- from RESULTS_ADDRESS go to RESULTS_FILE.
local common = ...
local program_file = common.setting("PROGRAM_FILE")
local results_file = common.setting("RESULTS_FILE")
local program_address = common.number("PROGRAM_ADDRESS")
local ready_address, ready_word = common.number("READY_ADDRESS"), common.number("READY_WORD")
local go_address, go_word = common.number("GO_ADDRESS"), common.number("GO_WORD")
local state_address = common.number("STATE_ADDRESS")
local results_address, results_size = common.number("RESULTS_ADDRESS"), common.number("RESULTS_SIZE")
local loaded, saved = false, false

local function save()
  local memory = common.memory()
  if saved or memory == nil then
    return
  end
  saved = true
  local bytes = {}
  for at = results_address, results_address + results_size - 1 do
    bytes[#bytes + 1] = string.char(memory:read_u8(at))
  end
  common.write_file(results_file, table.concat(bytes))
end

emu.register_periodic(common.guard(function()
  local memory = common.memory()
  if memory == nil then
    return
  end
  if not loaded then
    if memory:read_u16(ready_address) == ready_word then
      local file = assert(io.open(program_file, "rb"))
      local image = file:read("a")
      file:close()
      for i = 1, #image do
        memory:write_u8(program_address + i - 1, image:byte(i))
      end
      memory:write_u16(go_address, go_word)
      loaded = true
    end
  elseif memory:read_u8(state_address) ~= 0 then
    save()
    manager.machine:exit()
  end
end))

emu.register_stop(common.guard(save))
