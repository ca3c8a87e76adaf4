ardour {
	["type"]    = "dsp",
	name        = "GX Note Counter",
	category    = "Utility",
	license     = "MIT",
	author      = "Gantrix tests",
	description = [[Passes MIDI on and counts the note-ons that go by, for the session check]]
}

-- Shared memory: [0] note-ons seen, [1..kKept] their note numbers in order.
local kKept = 64

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
	self:shmem():allocate(1 + kKept)
	self:shmem():clear()
end

function dsp_configure (ins, outs)
	n_out = outs
end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	ARDOUR.DSP.process_map (bufs, n_out, in_map, out_map, n_samples, offset)
	local ib = in_map:get (ARDOUR.DataType ("midi"), 0)
	if ib == ARDOUR.ChanMapping.Invalid then return end
	local shm = self:shmem()
	local count = shm:atomic_get_int(0)
	local kept = shm:to_int(1):array()
	for _, e in pairs (bufs:get_midi (ib):table ()) do
		local bytes = e:buffer():array()
		if e:size() == 3 and (bytes[1] & 0xf0) == 0x90 and bytes[3] > 0 then
			count = count + 1
			if count <= kKept then kept[count] = bytes[2] end
		end
	end
	shm:atomic_set_int(0, count)
end
