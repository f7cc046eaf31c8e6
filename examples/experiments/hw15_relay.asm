; 硬件实验十五 继电器控制
; 入口 0F00H，不停循环。
; 作用：控制锁存器（E000H）的 D4 驱动继电器：吸合 1 秒（灯亮），释放 1 秒（灯灭），周而复始。
; 器件：控制锁存器，继电器和它的灯。
; 观察：运行，看实验箱窗口的继电器和灯（workbench-cli 的 board 命令的 relay 一行）。
;
; Hardware experiment 15: relay control.
; Entry 0F00H; loops for ever.
; D4 of the control latch (E000H) drives the relay: pulled in for 1 s (its lamp lit), released
; for 1 s (dark), round and round. Devices: the control latch, the relay and its lamp.
; To watch: run and look at the relay and lamp on the board.

        NAME    RELAY
        PUBLIC  RELAY_MAIN
        EXTRN   CODE (DELAY_MS)

CONTROL EQU     0E000H
COIL    EQU     10H

        CSEG    AT 2D00H
RELAY_MAIN:
        MOV     SP,#5FH
        MOV     DPTR,#CONTROL
RELAY_LOOP:
        MOV     A,#COIL
        MOVX    @DPTR,A
        LCALL   RELAY_WAIT
        CLR     A
        MOVX    @DPTR,A
        LCALL   RELAY_WAIT
        SJMP    RELAY_LOOP

; RELAY_WAIT: 1 s.
RELAY_WAIT:
        MOV     R4,#4
RELAY_QUARTER:
        MOV     R7,#250
        LCALL   DELAY_MS
        DJNZ    R4,RELAY_QUARTER
        RET

        END
