; 硬件实验八 I/O扩展
; 入口 0B80H，不停循环。
; 作用：用 74LS244 扩展输入、74LS273 扩展输出（都在 C000H）：不停从输入缓冲器读入开关
;       K0-K7，写到输出锁存器的八个发光二极管（高电平亮）。
; 器件：输入缓冲器和开关 K0-K7，输出锁存器和它的灯。
; 观察：运行后拨动 K0-K7（workbench-cli：switch 1 0），看锁存器的灯。
;
; Hardware experiment 8: I/O expansion.
; Entry 0B80H; loops for ever.
; A 74LS244 for input and a 74LS273 for output, both at C000H: reads the switches K0-K7 through
; the input buffer over and over and writes them to the output latch's eight LEDs (lit on 1).
; Devices: the input buffer with K0-K7, the output latch with its LEDs. To watch: run, set
; K0-K7 (workbench-cli: switch 1 0) and look at the latch LEDs.

        NAME    EXPAND
        PUBLIC  EXPAND_MAIN

PORT    EQU     0C000H

        CSEG    AT 2700H
EXPAND_MAIN:
        MOV     DPTR,#PORT
EXPAND_LOOP:
        MOVX    A,@DPTR
        MOVX    @DPTR,A
        SJMP    EXPAND_LOOP

        END
