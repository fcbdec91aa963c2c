-- The tests' MAME plugin. It runs the script of this folder that
-- SKOR_MAME_SCRIPT names, handing it the helpers of common.lua; the C++ side
-- gives each script its settings in the environment (see common.setting).
-- A script that does not load, or fails later, ends MAME at once with its
-- error on standard error (see common.fail).
local exports = {
  name = "skor",
  version = "1",
  description = "skor's tests",
  license = "MIT",
  author = { name = "skor" },
}

function exports.startplugin()
  local folder = os.getenv("SKOR_MAME_LUA")
  local helpers, problem = loadfile(folder .. "/common.lua")
  if helpers == nil then
    io.stderr:write("skor plugin: " .. problem .. "\n")
    os.exit(70)
  end
  local common = helpers()
  local script, why = loadfile(folder .. "/" .. common.setting("MAME_SCRIPT"))
  if script == nil then
    common.fail(why)
  end
  common.guard(script)(common)
end

return exports
