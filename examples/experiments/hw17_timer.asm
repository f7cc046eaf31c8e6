; 硬件实验十七 8253方波
; 入口 0EC0H，结束于 TIMER_END 处的死循环。
; 作用：8253（9000H，时钟 1 MHz）的计数器 0 和 1 都设为方式 3（方波），二进制计数：计数器 0
;       的初值 1000，OUT0 输出 1 kHz 方波；计数器 1 的初值 50000，OUT1 输出 20 Hz 方波，接在
;       灯上可以看到闪烁。设好后 CPU 停在死循环里，方波由 8253 自己产生。
; 器件：8253。
; 观察：运行，看实验箱窗口的 OUT0、OUT1（workbench-cli 的 board 命令的 8253 几行），或用
;       示波器看 OUT0。
;
; Hardware experiment 17: square waves from the 8253.
; Entry 0EC0H; ends in the loop at TIMER_END.
; Counters 0 and 1 of the 8253 (9000H, clocked at 1 MHz) in mode 3 (square wave), binary:
; counter 0 with 1000, a 1 kHz square wave on OUT0; counter 1 with 50000, 20 Hz on OUT1, slow
; enough to see a lamp flash. Then the CPU waits in its loop while the 8253 makes the waves.
; Devices: the 8253. To watch: run and look at OUT0 and OUT1 on the board, or at OUT0 in the
; oscilloscope.

        NAME    TIMER
        PUBLIC  TIMER_MAIN

PIT_0   EQU     9000H
PIT_CTL EQU     9003H

        CSEG    AT 2F00H
TIMER_MAIN:
        MOV     DPTR,#PIT_CTL
        MOV     A,#36H          ; counter 0: low then high byte, mode 3, binary
        MOVX    @DPTR,A
        MOV     A,#76H          ; counter 1 the same
        MOVX    @DPTR,A
        MOV     DPTR,#PIT_0
        MOV     A,#0E8H         ; 1000 = 03E8H
        MOVX    @DPTR,A
        MOV     A,#03H
        MOVX    @DPTR,A
        INC     DPTR            ; counter 1
        MOV     A,#50H          ; 50000 = C350H
        MOVX    @DPTR,A
        MOV     A,#0C3H
        MOVX    @DPTR,A
TIMER_END:
        SJMP    TIMER_END

        END
