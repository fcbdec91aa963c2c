-- What more than one of the tests' MAME scripts needs: their settings, how
-- a failure ends MAME, the memory of the machine's CPU, its text screen, and
-- files written for the C++ side.
local common = {}

-- The setting SKOR_<name> from the environment; a missing one is an error.
function common.setting(name)
  local value = os.getenv("SKOR_" .. name)
  if value == nil then
    error("no SKOR_" .. name .. " in the environment", 2)
  end
  return value
end

-- The #defines of the C header that the setting SKOR_<name> names, each a
-- number (or an expression of numbers and names defined before it), by name.
function common.defines(name)
  local values = {}
  for line in io.lines(common.setting(name)) do
    local key, value = line:gsub("/%*.-%*/", ""):match("^#define%s+([%w_]+)%s+(.-)%s*$")
    if key and value ~= "" then
      local expression = value:gsub("%f[%w_][%a_][%w_]*", function(word)
        return tostring(assert(values[word], "undefined " .. word))
      end)
      values[key] = assert(load("return " .. expression))()
    end
  end
  return values
end

-- Ends MAME at once, with `message` on standard error and status 70, so that
-- a broken script fails its test now rather than at the emulated time limit.
function common.fail(message)
  io.stderr:write("skor plugin: " .. tostring(message) .. "\n")
  io.stderr:flush()
  os.exit(70)
end

-- `fn` as a callback that ends MAME through common.fail when it raises.
function common.guard(fn)
  return function(...)
    local ok, problem = pcall(fn, ...)
    if not ok then
      common.fail(problem)
    end
  end
end

-- The CPU's address space; nil until the machine has started.
function common.memory()
  local cpu = manager.machine.devices[":maincpu"]
  return cpu and cpu.spaces["program"]
end

-- The colour text screen at B8000h, 25 lines of 80 characters, anything
-- but printable ASCII shown as a blank.
function common.screen(memory)
  local rows = {}
  for row = 0, 24 do
    local line = {}
    for col = 0, 79 do
      local c = memory:read_u8(0xB8000 + 2 * (row * 80 + col))
      if c < 32 or c > 126 then
        c = 32
      end
      line[#line + 1] = string.char(c)
    end
    rows[#rows + 1] = table.concat(line)
  end
  return table.concat(rows, "\n") .. "\n"
end

function common.write_file(path, bytes)
  local file = assert(io.open(path, "wb"))
  file:write(bytes)
  file:close()
end

return common
