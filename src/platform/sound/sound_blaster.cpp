/*
 * Acts as the card's DSP: bytes written to the command port collect into a command, Execute sets
 * up a stream, and Advance processes the samples that have come due by a given machine time.
 * Output samples arrive by DMA, become DAC levels stamped with their due time, and are mixed later
 * by Render. Port accesses, DMA register writes, rendering and the scheduled wake-up call Advance
 * first, so earlier samples are taken under the old state. The end of a block raises the
 * interrupt, and a channel that is not ready stalls the stream until DmaChanged finds it ready.
 */
#include "platform/sound/sound_blaster.h"

#include <algorithm>

namespace vpc {
namespace {

// DSP commands.
constexpr uint8_t kDirectDac = 0x10;
constexpr uint8_t kSingle8 = 0x14;
constexpr uint8_t kAdpcm2 = 0x16;
constexpr uint8_t kAdpcm2Ref = 0x17;
constexpr uint8_t kAuto8 = 0x1C;
constexpr uint8_t kAutoAdpcm2Ref = 0x1F;
constexpr uint8_t kDirectAdc = 0x20;
constexpr uint8_t kSingleIn8 = 0x24;
constexpr uint8_t kAutoIn8 = 0x2C;
constexpr uint8_t kTimeConstant = 0x40;
constexpr uint8_t kOutputRate = 0x41;
constexpr uint8_t kInputRate = 0x42;
constexpr uint8_t kBlockSize = 0x48;
constexpr uint8_t kAdpcm4 = 0x74;
constexpr uint8_t kAdpcm4Ref = 0x75;
constexpr uint8_t kAdpcm3 = 0x76;
constexpr uint8_t kAdpcm3Ref = 0x77;
constexpr uint8_t kAutoAdpcm4Ref = 0x7D;
constexpr uint8_t kAutoAdpcm3Ref = 0x7F;
constexpr uint8_t kSilence = 0x80;
constexpr uint8_t kHighSpeedAuto = 0x90;
constexpr uint8_t kHighSpeedSingle = 0x91;
constexpr uint8_t kHighSpeedAutoIn = 0x98;
constexpr uint8_t kHighSpeedSingleIn = 0x99;
constexpr uint8_t kHalt8 = 0xD0;
constexpr uint8_t kSpeakerOn = 0xD1;
constexpr uint8_t kSpeakerOff = 0xD3;
constexpr uint8_t kContinue8 = 0xD4;
constexpr uint8_t kHalt16 = 0xD5;
constexpr uint8_t kContinue16 = 0xD6;
constexpr uint8_t kSpeakerStatus = 0xD8;
constexpr uint8_t kExitAuto16 = 0xD9;
constexpr uint8_t kExitAuto8 = 0xDA;
constexpr uint8_t kIdentify = 0xE0;
constexpr uint8_t kVersion = 0xE1;
constexpr uint8_t kWriteTest = 0xE4;
constexpr uint8_t kReadTest = 0xE8;
constexpr uint8_t kForceIrq8 = 0xF2;
constexpr uint8_t kForceIrq16 = 0xF3;
// SB16 transfer commands Bxh (16-bit) and Cxh (8-bit): bit 3 input, bit 2 auto-initialise.
constexpr uint8_t kSb16Transfer16 = 0xB0;
constexpr uint8_t kSb16Transfer8 = 0xC0;
constexpr uint8_t kSb16Input = 0x08;
constexpr uint8_t kSb16Auto = 0x04;
constexpr uint8_t kSb16ModeSigned = 0x10;
constexpr uint8_t kSb16ModeStereo = 0x20;

// The major version is in the high byte and the minor in the low one, so versions compare as plain
// numbers.
constexpr uint16_t kDsp200 = 0x0200;
constexpr uint16_t kDsp201 = 0x0201;
constexpr uint16_t kDsp400 = 0x0400;

// Highest sample clocks the DSPs keep up with.
constexpr uint64_t kMaxNormalRate = 23000;
constexpr uint64_t kMaxHighSpeedRate = 44100;
constexpr uint64_t kMaxSb16Rate = 45000;
constexpr uint64_t kMinSb16Rate = 5000;

// How often a running transfer takes its due samples when nothing else asks (the host's audio
// renders more often while it plays): bounds how late DMA memory is read.
constexpr uint64_t kWakeIntervalUs = 5000;
// Levels kept for rendering when nobody asks for audio (about 1.5 s of stereo at 44.1 kHz).
constexpr size_t kMaxPendingLevels = 1u << 17;

// The version decides which commands ArgumentCount accepts, the rate limits, the 16-bit
// acknowledge port and whether the speaker switch mutes the output.
uint16_t VersionOf(SoundBlasterKind kind) {
  switch (kind) {
    case SoundBlasterKind::kSb1:
      return 0x0105;
    case SoundBlasterKind::kSb2:
      return 0x0201;
    case SoundBlasterKind::kSbPro:
      return 0x0302;
    case SoundBlasterKind::kSb16:
      return 0x0405;
    default:
      return 0;
  }
}

// Brings each sample format to signed 16 bits. Unsigned 8-bit 80h gives (128 - 128) * 256 = 0 and
// FFh gives 127 * 256 = 32512; unsigned 16-bit 8000h gives 32768 - 32768 = 0. Two-byte samples
// have the low byte first.
int16_t LevelOf(const uint8_t* bytes, int count, bool is_signed) {
  if (count == 1) {
    return static_cast<int16_t>(is_signed ? static_cast<int8_t>(bytes[0]) * 256 : (bytes[0] - 128) * 256);
  }
  const uint16_t word = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return static_cast<int16_t>(is_signed ? static_cast<int16_t>(word) : word - 32768);
}

}  // namespace

SoundBlaster::SoundBlaster(Machine& machine, const SoundBlasterConfig& config, DmaControllers& dma,
                           AudioMix& mix)
    : machine_(machine), config_(config), dma_(dma), mix_(mix), dsp_version_(VersionOf(config.kind)) {
  // Other kinds leave mixer_ null, so code outside the mixer ports tests it before use.
  if (config_.kind == SoundBlasterKind::kSbPro) {
    mixer_ = std::make_unique<SbMixer>(SbMixer::Chip::kPro, config_.irq, config_.dma8, config_.dma16);
  } else if (config_.kind == SoundBlasterKind::kSb16) {
    mixer_ = std::make_unique<SbMixer>(SbMixer::Chip::kSb16, config_.irq, config_.dma8, config_.dma16);
  }
  MapPorts(true);
  dma_.Attach(this);
  mix_.AddSource(this);
}

SoundBlaster::~SoundBlaster() {
  // Both events hold `this` in their callbacks, so they must not outlive the object. The interrupt
  // line is lowered at the end because no port is left through which a program could acknowledge
  // it.
  machine_.scheduler().Cancel(wake_event_);
  machine_.scheduler().Cancel(reset_event_);
  MapPorts(false);
  dma_.Detach(this);
  mix_.RemoveSource(this);
  if (irq_line_high_) machine_.SetIrqLine(irq_line(), false);
}

void SoundBlaster::MapPorts(bool map) {
  if (config_.kind == SoundBlasterKind::kNone) return;
  std::vector<uint16_t> offsets = {kReset, kReadData, kWrite, kReadStatus};
  if (has_mixer()) {
    offsets.push_back(kMixerIndex);
    offsets.push_back(kMixerData);
  }
  if (dsp_version_ >= kDsp400) offsets.push_back(kAck16);
  for (const uint16_t offset : offsets) {
    const uint16_t port = static_cast<uint16_t>(config_.base + offset);
    if (map) {
      machine_.io().Map(port, port, this);
    } else {
      machine_.io().Unmap(port, port);
    }
  }
}

// On an AT, the bus line of IRQ 2 arrives as IRQ 9 at the second interrupt controller.
int SoundBlaster::irq_line() const { return config_.irq == 2 ? 9 : config_.irq; }

SoundBlaster::Status SoundBlaster::status() const {
  Status s;
  s.transfer_active = stream_.kind != StreamKind::kNone;
  s.paused = stream_.paused;
  s.stalled = stream_.stalled;
  s.high_speed = s.transfer_active ? stream_.high_speed : high_speed_mode_;
  s.auto_init = stream_.auto_init;
  // The SB16's own commands carry a stereo bit; for the older commands the mixer register decides.
  s.stereo = stream_.sb16_command ? stream_.stereo : (mixer_ && mixer_->stereo());
  s.sixteen_bit = stream_.sixteen_bit;
  s.speaker_on = speaker_on_;
  s.samples_per_second = s.transfer_active
                             ? static_cast<double>(stream_.rate_num) / static_cast<double>(stream_.rate_den)
                             : static_cast<double>(rate_num_) / static_cast<double>(rate_den_);
  s.block_samples = stream_.block_samples;
  return s;
}

// --- Ports ---

uint8_t SoundBlaster::PortRead(uint16_t port) {
  // Samples due by now are processed first, so a block that has already ended shows its interrupt
  // in the status read below.
  Advance(machine_.now_us());
  switch (static_cast<uint16_t>(port - config_.base)) {
    case kMixerIndex:
      return mixer_->index();
    case kMixerData:
      return mixer_->Read(irq_status_);
    case kReadData:
      if (!answers_.empty()) {
        last_answer_ = answers_.front();
        answers_.pop_front();
      }
      // With no answer waiting, the last byte is repeated.
      return last_answer_;
    case kWrite: {
      // Bit 7 means busy. These are the same three conditions under which WriteDsp drops a byte.
      const bool busy = reset_high_ || resetting_ || high_speed_mode_;
      return busy ? 0xFF : 0x7F;
    }
    case kReadStatus:
      // Reading the data-available status also acknowledges the 8-bit interrupt.
      irq_status_ &= static_cast<uint8_t>(~SbMixer::kIrqStatus8);
      UpdateIrqLine();
      return static_cast<uint8_t>(0x7F | (answers_.empty() ? 0 : kStatusBit));
    case kAck16:
      irq_status_ &= static_cast<uint8_t>(~SbMixer::kIrqStatus16);
      UpdateIrqLine();
      return 0xFF;
    default:
      return 0xFF;
  }
}

void SoundBlaster::PortWrite(uint16_t port, uint8_t value) {
  Advance(machine_.now_us());
  switch (static_cast<uint16_t>(port - config_.base)) {
    case kMixerIndex:
      mixer_->SetIndex(value);
      return;
    case kMixerData:
      // Render reads the gains when it runs, so the mix is brought up to now before a register
      // write changes them.
      mix_.AdvanceTo(machine_.now_us());
      mixer_->Write(value);
      return;
    case kReset:
      WriteReset(value);
      return;
    case kWrite:
      WriteDsp(value);
      return;
    default:
      return;
  }
}

void SoundBlaster::WriteReset(uint8_t value) {
  // Only changes of bit 0 count. The rising edge resets the DSP at once, and the falling edge
  // schedules the answer.
  const bool high = value & 1;
  const uint64_t now = machine_.now_us();
  if (high && !reset_high_) {
    reset_high_ = true;
    reset_raised_us_ = now;
    ResetDsp();
    return;
  }
  if (!high && reset_high_) {
    reset_high_ = false;
    // A pulse shorter than the DSP needs leaves it without an answer.
    if (now - reset_raised_us_ < kResetHoldUs) return;
    resetting_ = true;
    reset_event_ = machine_.scheduler().Schedule(now + kResetReadyUs, [this] {
      reset_event_ = 0;
      resetting_ = false;
      Answer(kResetAnswer);
    });
  }
}

void SoundBlaster::ResetDsp() {
  mix_.AdvanceTo(machine_.now_us());
  // A new reset during the wait withdraws the pending answer, so the program does not receive two.
  machine_.scheduler().Cancel(reset_event_);
  reset_event_ = 0;
  resetting_ = false;
  StopStream();
  answers_.clear();
  arguments_needed_ = -1;
  arguments_.clear();
  high_speed_mode_ = false;
  speaker_on_ = false;
  irq_status_ = 0;
  UpdateIrqLine();
  pro_right_next_ = true;
  partial_bytes_ = 0;
  dac_left_ = dac_right_ = 0;
  // The resampler holds its last level when a stream stops, so a zero level is needed to bring the
  // output back to silence.
  Emit(machine_.now_us() * 1000);
}

// --- DSP commands ---

int SoundBlaster::ArgumentCount(uint8_t command) const {
  // The result is the number of bytes that follow the command: 0 runs it at once, and -1 drops it
  // because this version does not have it.
  const uint16_t v = dsp_version_;
  switch (command) {
    case kDirectDac:
    case kTimeConstant:
      return 1;
    case kSingle8:
    case kAdpcm2:
    case kAdpcm2Ref:
    case kSingleIn8:
    case kAdpcm4:
    case kAdpcm4Ref:
    case kAdpcm3:
    case kAdpcm3Ref:
    case kSilence:
      return 2;
    case kDirectAdc:
    case kHalt8:
    case kSpeakerOn:
    case kSpeakerOff:
    case kContinue8:
    case kVersion:
    case kForceIrq8:
      return 0;
    case kAuto8:
    case kAutoAdpcm2Ref:
    case kAutoIn8:
    case kAutoAdpcm4Ref:
    case kAutoAdpcm3Ref:
    case kSpeakerStatus:
    case kExitAuto8:
    case kReadTest:
      return v >= kDsp200 ? 0 : -1;
    case kBlockSize:
      return v >= kDsp200 ? 2 : -1;
    case kIdentify:
    case kWriteTest:
      return v >= kDsp200 ? 1 : -1;
    case kHighSpeedAuto:
    case kHighSpeedSingle:
    case kHighSpeedAutoIn:
    case kHighSpeedSingleIn:
      return v >= kDsp201 ? 0 : -1;
    case kOutputRate:
    case kInputRate:
      return v >= kDsp400 ? 2 : -1;
    case kHalt16:
    case kContinue16:
    case kExitAuto16:
    case kForceIrq16:
      return v >= kDsp400 ? 0 : -1;
    default:
      break;
  }
  const uint8_t group = command & 0xF0;
  // Three bytes follow an SB16 transfer command, the mode and a 16-bit count. Odd command bytes in
  // these groups are ignored.
  if (v >= kDsp400 && (group == kSb16Transfer16 || group == kSb16Transfer8) && !(command & 1)) return 3;
  return -1;  // the DSP ignores what it does not know
}

void SoundBlaster::WriteDsp(uint8_t value) {
  // Until it has answered a reset, and in high-speed mode, the DSP takes no commands.
  if (reset_high_ || resetting_ || high_speed_mode_) return;
  // -1 means that the next byte is a command; otherwise this is the number of arguments to
  // collect. A command without arguments has 0 of 0 and runs in the same call.
  if (arguments_needed_ < 0) {
    const int count = ArgumentCount(value);
    if (count < 0) return;
    command_ = value;
    arguments_.clear();
    arguments_needed_ = count;
  } else {
    arguments_.push_back(value);
  }
  if (static_cast<int>(arguments_.size()) == arguments_needed_) {
    arguments_needed_ = -1;
    Execute();
  }
}

void SoundBlaster::Execute() {
  const uint8_t* a = arguments_.data();
  // Lengths come low byte first and are one less than the real count: FFh, 0Fh gives 0FFFh + 1 =
  // 4096. Only commands with at least two arguments may call this.
  const auto length = [&] { return static_cast<uint32_t>((a[0] | (a[1] << 8)) + 1); };
  const uint64_t now = machine_.now_us();
  switch (command_) {
    case kDirectDac:
      dac_left_ = dac_right_ = LevelOf(a, 1, false);
      // Advance has already emitted the samples due by now, so this stamp keeps the levels in time
      // order.
      Emit(now * 1000);
      return;
    case kSingle8:
      StartLegacy(StreamKind::kOutput, length(), false, false);
      return;
    case kAuto8:
      StartLegacy(StreamKind::kOutput, block_size_, true, false);
      return;
    case kHighSpeedAuto:
      StartLegacy(StreamKind::kOutput, block_size_, true, true);
      return;
    // High-speed commands carry no length, so even a single block takes the size set earlier by
    // the block size command.
    case kHighSpeedSingle:
      StartLegacy(StreamKind::kOutput, block_size_, false, true);
      return;
    case kSingleIn8:
      StartLegacy(StreamKind::kInput, length(), false, false);
      return;
    case kAutoIn8:
      StartLegacy(StreamKind::kInput, block_size_, true, false);
      return;
    case kHighSpeedAutoIn:
      StartLegacy(StreamKind::kInput, block_size_, true, true);
      return;
    case kHighSpeedSingleIn:
      StartLegacy(StreamKind::kInput, block_size_, false, true);
      return;
    case kSilence:
      StartLegacy(StreamKind::kSilence, length(), false, false);
      return;
    case kAdpcm2:
    case kAdpcm2Ref:
      StartAdpcm(2, command_ == kAdpcm2Ref, length(), false);
      return;
    case kAdpcm4:
    case kAdpcm4Ref:
      StartAdpcm(4, command_ == kAdpcm4Ref, length(), false);
      return;
    case kAdpcm3:
    case kAdpcm3Ref:
      StartAdpcm(3, command_ == kAdpcm3Ref, length(), false);
      return;
    case kAutoAdpcm2Ref:
      StartAdpcm(2, true, block_size_, true);
      return;
    case kAutoAdpcm4Ref:
      StartAdpcm(4, true, block_size_, true);
      return;
    case kAutoAdpcm3Ref:
      StartAdpcm(3, true, block_size_, true);
      return;
    case kDirectAdc:
      Answer(0x80);  // nothing is connected to the input: silence
      return;
    case kTimeConstant:
      time_constant_ = a[0];
      // The rate is kept as a fraction to avoid rounding: time constant A6h (166) gives 1000000 /
      // 90, about 11111 per second. The denominator runs from 1 to 256 and cannot be zero.
      rate_num_ = 1'000'000;
      rate_den_ = 256u - time_constant_;
      rate_from_sb16_ = false;
      break;
    case kOutputRate:
    case kInputRate:
      // The rate comes high byte first, unlike the lengths: ACh, 44h is 44100. Input and output
      // share this one rate.
      rate_num_ = std::clamp<uint64_t>(static_cast<uint64_t>((a[0] << 8) | a[1]), kMinSb16Rate, kMaxSb16Rate);
      rate_den_ = 1;
      rate_from_sb16_ = true;
      break;
    case kBlockSize:
      block_size_ = length();
      return;
    case kHalt8:
    case kHalt16:
      // A halt acts only on a transfer of its own sample size, so D0h leaves a 16-bit stream
      // running. The position in the block is kept for the continue command.
      if (stream_.kind != StreamKind::kNone && stream_.kind != StreamKind::kSilence &&
          stream_.sixteen_bit == (command_ == kHalt16)) {
        stream_.paused = true;
        Reschedule();
      }
      return;
    case kContinue8:
    case kContinue16:
      if (stream_.paused && stream_.sixteen_bit == (command_ == kContinue16)) {
        stream_.paused = false;
        // Due times restart from the moment of resuming; otherwise all samples of the pause would
        // fall due at once.
        Rebase(now);
        Reschedule();
      }
      return;
    case kSpeakerOn:
    case kSpeakerOff:
      // Render applies the speaker switch as it stands when called, so the sound up to now is
      // mixed under the old setting.
      mix_.AdvanceTo(now);
      speaker_on_ = command_ == kSpeakerOn;
      return;
    case kSpeakerStatus:
      Answer(speaker_on_ ? 0xFF : 0x00);
      return;
    case kExitAuto8:
    case kExitAuto16:
      if (stream_.auto_init && stream_.sixteen_bit == (command_ == kExitAuto16)) {
        // The current block still plays to its end, where EndBlock sees the flag and stops the
        // stream.
        stream_.exit_after_block = true;
      }
      return;
    case kIdentify:
      // The answer is the complement of the argument: AAh returns 55h.
      Answer(static_cast<uint8_t>(~a[0]));
      return;
    case kVersion:
      // The major number goes first: 0302h answers 3 and then 2.
      Answer(static_cast<uint8_t>(dsp_version_ >> 8));
      Answer(static_cast<uint8_t>(dsp_version_));
      return;
    case kWriteTest:
      test_register_ = a[0];
      return;
    case kReadTest:
      Answer(test_register_);
      return;
    case kForceIrq8:
      RaiseIrq(SbMixer::kIrqStatus8);
      return;
    case kForceIrq16:
      RaiseIrq(SbMixer::kIrqStatus16);
      return;
    default:
      // ArgumentCount lets only SB16 transfer commands get this far. The count follows the mode
      // byte, low byte first, and is again one less than the real number.
      StartSb16(command_, a[0], static_cast<uint32_t>((a[1] | (a[2] << 8)) + 1));
      return;
  }
  // A new rate applies to a running transfer from now on.
  if (stream_.kind != StreamKind::kNone) {
    // The count of samples done in the block is left alone, so the block keeps its length and only
    // the timing of the rest changes.
    Rebase(now);
    ApplyStreamRate();
    Reschedule();
  }
}

// --- Transfers ---

void SoundBlaster::StartLegacy(StreamKind kind, uint32_t length, bool auto_init, bool high_speed) {
  // The old stream is stopped before its state is replaced, which also cancels its wake-up and
  // ends high-speed mode.
  StopStream();
  stream_ = Stream{};
  stream_.kind = kind;
  stream_.auto_init = auto_init;
  stream_.high_speed = high_speed;
  // Silence moves no data, and -1 marks that it has no channel.
  stream_.channel = kind == StreamKind::kSilence ? -1 : config_.dma8;
  stream_.bytes_per_sample = 1;
  stream_.block_samples = length;
  ApplyStreamRate();
  // From here WriteDsp drops all bytes. A single block ends this by itself, while an
  // auto-initialised stream can be left only by a reset. DSPs from 4.00 on keep taking commands.
  if (high_speed && dsp_version_ < kDsp400) high_speed_mode_ = true;
  BeginStream();
}

void SoundBlaster::StartAdpcm(int bits, bool reference, uint32_t length, bool auto_init) {
  // This call schedules a wake-up from the length in bytes. A byte gives at least one sample, so
  // the wake-up can only be too early, and Advance then schedules again with the sample count set
  // below.
  StartLegacy(StreamKind::kAdpcm, length, auto_init, false);
  adpcm_.Start(bits, 0x80);
  adpcm_reference_pending_ = reference;
  adpcm_have_ = adpcm_next_ = 0;
  const uint32_t per_byte = static_cast<uint32_t>(adpcm_.SamplesPerByte());
  // A reference byte is one sample in itself. In the 4-bit format 101 bytes give 1 + 100 * 2 = 201
  // samples with a reference and 202 without.
  stream_.block_samples = reference ? 1 + (length - 1) * per_byte : length * per_byte;
}

void SoundBlaster::StartSb16(uint8_t command, uint8_t mode, uint32_t count) {
  StopStream();
  stream_ = Stream{};
  stream_.kind = (command & kSb16Input) ? StreamKind::kInput : StreamKind::kOutput;
  stream_.auto_init = command & kSb16Auto;
  stream_.sb16_command = true;
  stream_.sixteen_bit = (command & 0xF0) == kSb16Transfer16;
  stream_.stereo = mode & kSb16ModeStereo;
  stream_.is_signed = mode & kSb16ModeSigned;
  stream_.bytes_per_sample = stream_.sixteen_bit ? 2 : 1;
  const bool own_16bit_channel = config_.dma16 >= 5 && config_.dma16 <= 7;
  // Without a 16-bit channel of its own, the card sends 16-bit samples over the 8-bit channel, two
  // units for each sample.
  stream_.channel = stream_.sixteen_bit && own_16bit_channel ? config_.dma16 : config_.dma8;
  // The count is in single samples, so a stereo frame uses up two.
  stream_.block_samples = count;
  ApplyStreamRate();
  BeginStream();
}

void SoundBlaster::ApplyStreamRate() {
  // The rate register counts samples for the older commands (a stereo time constant already
  // counts both channels) and frames for the SB16's own commands.
  uint64_t num = rate_num_;
  uint64_t den = rate_den_;
  uint64_t max_rate = kMaxSb16Rate;
  if (!stream_.sb16_command && dsp_version_ < kDsp400) {
    max_rate = stream_.high_speed ? kMaxHighSpeedRate : kMaxNormalRate;
  }
  // Compares num / den with the limit without dividing. Time constant F0h asks for 1000000 / 16 =
  // 62500, which a normal transfer before DSP 4.00 cuts to 23000. Silence is exempt.
  if (stream_.kind != StreamKind::kSilence && num > max_rate * den) {
    num = max_rate;
    den = 1;
  }
  // The stream's clock counts left and right samples separately, so 44100 stereo frames become
  // 88200 samples. The limit above was applied to frames.
  const uint64_t channels = stream_.sb16_command && stream_.stereo ? 2 : 1;
  stream_.rate_num = num * channels;
  stream_.rate_den = den;
}

void SoundBlaster::BeginStream() {
  Rebase(machine_.now_us());
  // A sample or frame left half collected by the previous stream must not run into this one.
  partial_bytes_ = 0;
  sb16_channel_ = 0;
  Reschedule();
}

void SoundBlaster::StopStream() {
  stream_.kind = StreamKind::kNone;
  stream_.paused = false;
  stream_.stalled = false;
  high_speed_mode_ = false;
  machine_.scheduler().Cancel(wake_event_);
  wake_event_ = 0;
}

void SoundBlaster::Rebase(uint64_t at_us) {
  stream_.base_us = at_us;
  stream_.since_base = 0;
}

uint64_t SoundBlaster::DueTimeUs(uint64_t since_base) const {
  // Rounded up, so the sample really is due at the returned microsecond: at 22050 per second the
  // first falls at about 45.35 µs and is reported as 46. DueTimeNs rounds down, so a level's stamp
  // is never later than this time.
  const uint64_t scaled = since_base * stream_.rate_den * 1'000'000;
  return stream_.base_us + (scaled + stream_.rate_num - 1) / stream_.rate_num;
}

uint64_t SoundBlaster::DueTimeNs(uint64_t since_base) const {
  return stream_.base_us * 1000 + since_base * stream_.rate_den * 1'000'000'000 / stream_.rate_num;
}

void SoundBlaster::Advance(uint64_t t_us) {
  // A nested call returns at once, because the outer one may be halfway through a sample with its
  // counters not yet updated.
  if (advancing_) return;
  advancing_ = true;
  // Samples are taken one by one in order, so a late call makes up for the missed ones with their
  // own due times and block ends.
  while (stream_.kind != StreamKind::kNone && !stream_.paused && !stream_.stalled) {
    const uint64_t due = DueTimeUs(stream_.since_base + 1);
    if (due > t_us) break;
    // On failure neither counter moves, so the same sample is tried again after the stall.
    if (!ProcessSample()) {
      // The DSP waits for its DMA channel; it goes on when the channel is granted again.
      stream_.stalled = true;
      break;
    }
    ++stream_.since_base;
    if (++stream_.done_in_block >= stream_.block_samples) EndBlock();
  }
  advancing_ = false;
  Reschedule();
}

bool SoundBlaster::ProcessSample() {
  switch (stream_.kind) {
    case StreamKind::kSilence:
      dac_left_ = dac_right_ = 0;
      Emit(DueTimeNs(stream_.since_base + 1));
      return true;
    case StreamKind::kOutput:
      return PullOutputSample();
    case StreamKind::kInput:
      return PushInputSample();
    case StreamKind::kAdpcm:
      return PullAdpcmSample();
    default:
      return false;
  }
}

bool SoundBlaster::PullOutputSample() {
  const int unit_bytes = stream_.channel >= 4 ? 2 : 1;
  // Over a byte channel a 16-bit sample takes two pulls. If the channel stops between them, the
  // first byte stays in partial_ and the next attempt fetches only the second.
  while (partial_bytes_ < stream_.bytes_per_sample) {
    uint8_t unit[2] = {0, 0};
    if (dma_.Pull(stream_.channel, unit, 1) == 0) return false;
    for (int i = 0; i < unit_bytes && partial_bytes_ < 2; ++i) partial_[partial_bytes_++] = unit[i];
  }
  if (tap_) tap_->insert(tap_->end(), partial_, partial_ + stream_.bytes_per_sample);
  const bool is_signed = stream_.sb16_command && stream_.is_signed;
  const int16_t level = LevelOf(partial_, stream_.bytes_per_sample, is_signed);
  partial_bytes_ = 0;
  // Advance raises since_base after this method returns, so the sample in hand is number
  // since_base + 1.
  const uint64_t t_ns = DueTimeNs(stream_.since_base + 1);
  if (stream_.sb16_command) {
    if (!stream_.stereo) {
      dac_left_ = dac_right_ = level;
    } else if (sb16_channel_ == 0) {
      dac_left_ = level;
      sb16_channel_ = 1;
      return true;  // the frame sounds when its right sample has come
    } else {
      dac_right_ = level;
      sb16_channel_ = 0;
    }
  } else if (mixer_ && mixer_->stereo()) {
    // The Pro alternates channels byte by byte; after a reset its toggle points at the right
    // channel, which is why the published stereo start spends one byte first.
    (pro_right_next_ ? dac_right_ : dac_left_) = level;
    // The toggle is not part of stream_ and runs on across blocks and transfers until a reset.
    // After an odd number of bytes the next transfer therefore starts on the other side.
    pro_right_next_ = !pro_right_next_;
  } else {
    dac_left_ = dac_right_ = level;
  }
  Emit(t_ns);
  return true;
}

bool SoundBlaster::PullAdpcmSample() {
  // A new byte is pulled only when the samples of the last one are used up, so a stall can happen
  // only between bytes.
  if (adpcm_next_ >= adpcm_have_) {
    uint8_t byte = 0;
    if (dma_.Pull(stream_.channel, &byte, 1) == 0) return false;
    if (tap_) tap_->push_back(byte);
    if (adpcm_reference_pending_) {
      adpcm_reference_pending_ = false;
      // The reference byte is played as a plain sample and is also the level from which decoding
      // starts, with the step back at 1.
      adpcm_.Start(adpcm_.bits(), byte);
      adpcm_samples_[0] = byte;
      adpcm_have_ = 1;
    } else {
      adpcm_.Decode(byte, adpcm_samples_);
      adpcm_have_ = adpcm_.SamplesPerByte();
    }
    adpcm_next_ = 0;
  }
  dac_left_ = dac_right_ = LevelOf(&adpcm_samples_[adpcm_next_++], 1, false);
  Emit(DueTimeNs(stream_.since_base + 1));
  return true;
}

bool SoundBlaster::PushInputSample() {
  // Nothing is connected to the input, so the card records silence in the transfer's format.
  uint8_t silence[2] = {0x80, 0x00};
  const bool is_signed = stream_.sb16_command && stream_.is_signed;
  if (stream_.bytes_per_sample == 2) {
    silence[0] = 0x00;
    silence[1] = is_signed ? 0x00 : 0x80;
  } else if (is_signed) {
    silence[0] = 0x00;
  }
  const int unit_bytes = stream_.channel >= 4 ? 2 : 1;
  while (partial_bytes_ < stream_.bytes_per_sample) {
    // The offset selects the part of the sample still to be sent, so a sample interrupted by a
    // stall goes on with its own second byte.
    if (dma_.Push(stream_.channel, silence + partial_bytes_, 1) == 0) return false;
    partial_bytes_ += unit_bytes;
  }
  partial_bytes_ = 0;
  return true;
}

void SoundBlaster::EndBlock() {
  stream_.done_in_block = 0;
  RaiseIrq(stream_.sixteen_bit ? SbMixer::kIrqStatus16 : SbMixer::kIrqStatus8);
  // The time base is not touched here, so the next block follows without a gap.
  if (stream_.auto_init && !stream_.exit_after_block) {
    if (stream_.kind == StreamKind::kAdpcm) {
      // Later blocks carry no reference byte, so each of their bytes gives the full number of
      // samples.
      stream_.block_samples = block_size_ * static_cast<uint32_t>(adpcm_.SamplesPerByte());
    }
    return;
  }
  StopStream();  // a high-speed single-cycle block also ends high-speed mode
}

void SoundBlaster::Reschedule() {
  const bool running = stream_.kind != StreamKind::kNone && !stream_.paused && !stream_.stalled;
  Scheduler& scheduler = machine_.scheduler();
  if (!running) {
    scheduler.Cancel(wake_event_);
    wake_event_ = 0;
    return;
  }
  const uint64_t now = machine_.now_us();
  // The wake-up falls on the end of the block, so that its interrupt is on time, or sooner if that
  // is more than 5 ms away. A block of 4096 samples at 22050 per second lasts about 186 ms and is
  // taken in many steps.
  const uint64_t block_end = DueTimeUs(stream_.since_base + (stream_.block_samples - stream_.done_in_block));
  const uint64_t desired = std::max(now, std::min(block_end, now + kWakeIntervalUs));
  // Waking early costs nothing but a call, as Advance takes what is due and schedules again.
  if (wake_event_ != 0 && wake_at_us_ <= desired) return;  // an earlier wake-up comes first
  scheduler.Cancel(wake_event_);
  wake_at_us_ = desired;
  wake_event_ = scheduler.Schedule(desired, [this] {
    wake_event_ = 0;
    Advance(machine_.now_us());
  });
}

void SoundBlaster::RaiseIrq(uint8_t status_bit) {
  irq_status_ |= status_bit;
  UpdateIrqLine();
}

void SoundBlaster::UpdateIrqLine() {
  // The 8-bit and 16-bit causes share one line, which stays high until both are acknowledged. The
  // machine is told only of changes.
  const bool high = irq_status_ != 0;
  if (high == irq_line_high_) return;
  irq_line_high_ = high;
  machine_.SetIrqLine(irq_line(), high);
}

void SoundBlaster::Emit(uint64_t t_ns) {
  dac_.Push(t_ns, dac_left_, dac_right_, kMaxPendingLevels);
}

void SoundBlaster::DmaCatchUp() { Advance(machine_.now_us()); }

void SoundBlaster::DmaChanged() {
  if (stream_.kind == StreamKind::kNone || !stream_.stalled) return;
  // Writes for other channels lead here too, so the stream stays stalled until its own channel is
  // ready.
  if (stream_.channel >= 0 && !dma_.Ready(stream_.channel)) return;
  stream_.stalled = false;
  // Time spent stalled is not made up: the waiting sample falls due one sample period from now.
  Rebase(machine_.now_us());
  Reschedule();
}

void SoundBlaster::Render(int32_t* mix, size_t frames, uint64_t first_frame) {
  // Levels due by now have to be in the resampler before it renders.
  Advance(machine_.now_us());
  double left = 1.0;
  double right = 1.0;
  if (mixer_) {
    left = mixer_->LeftGain();
    right = mixer_->RightGain();
  }
  // Before the SB16 the speaker switch mutes the DAC's output.
  if (dsp_version_ < kDsp400 && !speaker_on_) left = right = 0.0;
  dac_.Render(mix, frames, first_frame, left, right);
}

}  // namespace vpc
