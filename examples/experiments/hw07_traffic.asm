; 硬件实验七 控制交通灯
; 入口 0BB0H，不停循环。
; 作用：十字路口的交通灯，接在 8255（U1，8000H）的 PB 口（高电平亮）：PB0-PB2 为南北向的
;       红、黄、绿灯，PB3-PB5 为东西向的红、黄、绿灯。四个阶段周而复始：
;       1. 南北绿、东西红 3 秒；2. 南北黄灯闪 1 秒（亮灭各 250 ms）、东西红；
;       3. 南北红、东西绿 3 秒；4. 南北红、东西黄灯闪 1 秒。
; 器件：8255 U1，交通灯。
; 观察：运行，看实验箱窗口的路口（workbench-cli 的 board 命令的 traffic 一行）。
;
; Hardware experiment 7: traffic lights.
; Entry 0BB0H; loops for ever.
; A crossing's lights on port B of the 8255 (U1, 8000H), lit on 1: PB0-PB2 red, yellow and green
; of the north-south road, PB3-PB5 those of the east-west road. Four phases, round and round:
; 1. N-S green, E-W red for 3 s; 2. N-S yellow flashing for 1 s (250 ms on, 250 ms off), E-W red;
; 3. N-S red, E-W green for 3 s; 4. N-S red, E-W yellow flashing for 1 s.
; Devices: 8255 U1, the traffic lights. To watch: run and look at the crossing on the board.

        NAME    TRAFFIC
        PUBLIC  TRAFFIC_MAIN
        EXTRN   CODE (DELAY_MS)

PPI_B   EQU     8001H
PPI_CTL EQU     8003H

        CSEG    AT 2600H
TRAFFIC_MAIN:
        MOV     SP,#5FH
        MOV     DPTR,#PPI_CTL
        MOV     A,#80H          ; mode 0, all ports out
        MOVX    @DPTR,A
        MOV     DPTR,#PPI_B
TRAFFIC_LOOP:
        MOV     A,#0CH          ; N-S green, E-W red
        LCALL   TRAFFIC_HOLD
        MOV     A,#0AH          ; N-S yellow, E-W red
        MOV     B,#08H          ; the flash's dark half
        LCALL   TRAFFIC_FLASH
        MOV     A,#21H          ; N-S red, E-W green
        LCALL   TRAFFIC_HOLD
        MOV     A,#11H          ; N-S red, E-W yellow
        MOV     B,#01H
        LCALL   TRAFFIC_FLASH
        SJMP    TRAFFIC_LOOP

; TRAFFIC_HOLD: shows A for 3 s.
TRAFFIC_HOLD:
        MOVX    @DPTR,A
        MOV     R4,#12
TRAFFIC_HOLD_WAIT:
        MOV     R7,#250
        LCALL   DELAY_MS
        DJNZ    R4,TRAFFIC_HOLD_WAIT
        RET

; TRAFFIC_FLASH: shows A and B in turn, 250 ms each, twice: 1 s.
TRAFFIC_FLASH:
        MOV     R4,#2
TRAFFIC_FLASH_ONCE:
        MOVX    @DPTR,A
        MOV     R7,#250
        LCALL   DELAY_MS
        XCH     A,B
        MOVX    @DPTR,A
        MOV     R7,#250
        LCALL   DELAY_MS
        XCH     A,B
        DJNZ    R4,TRAFFIC_FLASH_ONCE
        RET

        END
