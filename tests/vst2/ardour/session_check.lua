-- A headless Ardour session with Gantrix on a MIDI track, run by ardour7-lua:
--   ardour7-lua session_check.lua create SESSION_FOLDER   new session, play, count notes, save
--   ardour7-lua session_check.lua reload SESSION_FOLDER   load it again, report the state, play
-- Results are printed as "GX <what> <value>" lines for scripts/ardour-session-check.sh.

local phase, folder = arg[1], arg[2]
local kSessionName = "gx"
local kTrackName = "Sequencer"
local kSwing = 35 -- "Swing", set to its largest value before saving
local kSync = 33  -- "Sync": the sequencer follows Ardour's transport
local kPlaySamples = 2 * 44100 -- two seconds of the session's time
local kStuckAfterPolls = 1200  -- 50 ms each: only a stuck session takes this long

local function fail (text)
	print ("GX error " .. text)
	os.exit (1)
end

-- Polls every 50 ms until done () or the session looks stuck.
local function wait_until (done)
	for _ = 1, kStuckAfterPolls do
		if done () then return true end
		ARDOUR.LuaAPI.usleep (50000)
	end
	return done ()
end

-- Plays two seconds of the session's time, however slowly the machine runs it.
local function play_and_count (counter)
	Session:goto_start (false)
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	local rolled = wait_until (function () return Session:transport_sample () >= kPlaySamples end)
	if not rolled then fail ("the transport did not roll") end
	print ("GX rolled " .. tostring (Session:transport_sample ()))
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	local stopped = wait_until (function () return not Session:transport_rolling () end)
	if not stopped then fail ("the transport did not stop") end
	local shm = counter:to_insert ():plugin (0):to_luaproc ():shmem ()
	local count = shm:atomic_get_int (0)
	local notes = {}
	local kept = shm:to_int (1):array ()
	for i = 1, math.min (count, 8) do notes[#notes + 1] = tostring (kept[i]) end
	print ("GX notes " .. count .. " " .. table.concat (notes, ","))
end

if not AudioEngine:set_backend ("None (Dummy)", "", "") then fail ("no dummy backend") end

if phase == "create" then
	if not create_session (folder, kSessionName, 44100) then fail ("session not created") end
	local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
	local audio = ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
	local tracks = Session:new_midi_track (midi, audio, true, ARDOUR.PluginInfo (), nil, nil, 1, kTrackName,
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
	if tracks:size () ~= 1 then fail ("no MIDI track") end
	local track = tracks:front ()
	local plugin = ARDOUR.LuaAPI.new_plugin (Session, "Gantrix", ARDOUR.PluginType.LXVST, "")
	if plugin:isnil () then fail ("Gantrix not found") end
	if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then fail ("Gantrix not added") end
	local counter = ARDOUR.LuaAPI.new_luaproc (Session, "GX Note Counter")
	if counter:isnil () then fail ("note counter not found") end
	if track:add_processor_by_index (counter, 1, nil, true) ~= 0 then fail ("note counter not added") end
	print ("GX instrument " .. plugin:to_insert ():plugin (0):name ())
	ARDOUR.LuaAPI.set_processor_param (plugin, kSync, 1.0)
	ARDOUR.LuaAPI.set_processor_param (plugin, kSwing, 1.0)
	play_and_count (counter)
	Session:save_state ("", false, false, false, false, false)
	print ("GX saved")
	close_session ()
elseif phase == "reload" then
	if not load_session (folder, kSessionName) then fail ("session not loaded") end
	local track = Session:route_by_name (kTrackName)
	if track:isnil () then fail ("track lost") end
	local plugin = track:nth_plugin (0)
	local counter = track:nth_plugin (1)
	if plugin:isnil () or counter:isnil () then fail ("processors lost") end
	local swing = ARDOUR.LuaAPI.get_processor_param (plugin, kSwing, true)
	print ("GX swing " .. string.format ("%.3f", swing))
	play_and_count (counter)
	close_session ()
else
	fail ("unknown phase " .. tostring (phase))
end
