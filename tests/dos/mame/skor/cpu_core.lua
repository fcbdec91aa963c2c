-- A .COM on a bare CPU core with the stand-in BIOS, whose memory map is the
-- header MEMORY_MAP: copies PROGRAM_FILE to STANDIN_PROGRAM_SEG:0100h once
-- the stand-in writes READY_WORD at READY, then GO_WORD at GO to start it.
-- Once the byte at STATE is not zero (the program has ended), or when MAME
-- stops, the RESULTS_SIZE bytes from READY on go to RESULTS_FILE.
local common = ...
local program_file = common.setting("PROGRAM_FILE")
local results_file = common.setting("RESULTS_FILE")
local map = common.defines("MEMORY_MAP")
local program_address = map.STANDIN_PROGRAM_SEG * 16 + 0x100
local ready_address, ready_word = map.STANDIN_READY, map.STANDIN_READY_WORD
local go_address, go_word = map.STANDIN_GO, map.STANDIN_GO_WORD
local state_address = map.STANDIN_STATE
local results_address, results_size = map.STANDIN_READY, map.STANDIN_RESULTS_SIZE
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
