; 芯片模式示例一 T0 计数与外部中断 INT0（实验九的芯片版）
; 从 0000H 开始运行（workbench-cli 加 --peripherals）。
; 作用：定时器 T0 工作在计数方式（方式 1，16 位），数 T0 引脚（P3.4）电平由 1 变 0 的次数；
;       INT0（P3.2）设为下降沿触发，每个下降沿进一次中断，中断程序把次数记在 30H。
;       主程序反复把 TH0、TL0 抄到 31H、32H。
; 输入：用命令 pins P3 EB 把 P3.4 和 P3.2 拉低，pins P3 FF 放开：每拉低一次，两个计数各加一。
; 输出：内部 RAM 30H 为 INT0 的次数，31H-32H 为 T0 的计数（高字节在前）。
;
; Chip-mode example 1: timer 0 counting pulses and the INT0 interrupt (experiment 9 on the chip).
; Runs from 0000H (workbench-cli with --peripherals).
; Timer 0 in counter mode (mode 1, 16 bits) counts the falling edges (1 to 0) of the T0 pin
; (P3.4); INT0 (P3.2) is edge triggered, and its routine counts each falling edge in 30H. The
; main loop copies TH0 and TL0 to 31H and 32H.
; Inputs: the command pins P3 EB pulls P3.4 and P3.2 low, pins P3 FF releases them: each pull
;       adds one to both counts.
; Outputs: internal RAM 30H the INT0 count, 31H-32H timer 0's count (high byte first).

        NAME    COUNTER

EDGES   EQU     30H

        CSEG    AT 0000H
        LJMP    COUNTER_MAIN
        CSEG    AT 0003H        ; INT0
        INC     EDGES
        RETI

        CSEG    AT 0030H
COUNTER_MAIN:
        MOV     SP,#5FH
        MOV     EDGES,#0
        MOV     TMOD,#05H       ; timer 0: counter, 16 bits
        MOV     TH0,#0
        MOV     TL0,#0
        SETB    IT0             ; INT0 on the falling edge
        SETB    EX0
        SETB    EA
        SETB    TR0
COUNTER_LOOP:
        MOV     31H,TH0
        MOV     32H,TL0
        SJMP    COUNTER_LOOP

        END
