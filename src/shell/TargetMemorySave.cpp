/*
 * Reads a code or xdata range from the emulator into the CPU image, then writes that image range
 * to a file. The save refuses to write when the read came back incomplete.
 */
#include "TargetMemorySave.h"

#include "BinarySave.h"
#include "UserInterface.h"
#include "Workbench.h"

std::string ReadTargetRangeForFile(Workbench& wb, int space, uint16_t start, uint16_t end) {
  TPort& port = wb.Port;
  // With no port open, nothing is read and the empty reason lets the CPU image be saved as it is.
  if (end < start || !port.IsOpen()) return {};
  // Counting lost transfers before and after counts only the losses of this read.
  const size_t lostBefore = port.LostTransfers.size();
  // For example, start 0x0000 and end 0x00FF give 256 bytes.
  const int count = end - start + 1;
  const bool read = space == 0 ? port.ReadCode(start, count) : port.ReadXData(start, count);
  // A reply lost even when asked twice leaves old bytes in the image: they are not the target's.
  if (read && port.LostTransfers.size() == lostBefore) return {};
  // A cancel is reported before the port state is looked at.
  if (port.TransferCancelled) return "已取消";
  return port.IsOpen() ? "仿真器没有应答，读取失败" : "仿真器没有连接，读取失败";
}

bool SaveTargetMemory(Workbench& wb, int space, const std::string& fileName, uint16_t start,
                      uint16_t end, UserInterface& ui) {
  if (const std::string why = ReadTargetRangeForFile(wb, space, start, end); !why.empty()) {
    ui.Message("没有保存文件：" + fileName + " (" + why + ")");
    return false;
  }
  return SaveBinary(fileName, space == 0 ? wb.CPU.Code : wb.CPU.XData, start, end, ui);
}
